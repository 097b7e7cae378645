#pragma once

#include <vector>

#include "sound/SoundRecipe.h"

namespace tnd {

// Renders a sound recipe to mono samples at 44.1 kHz: every note is an
// oscillator with its instrument's envelope and filters, mixed and scaled to
// the recipe's peak level. A loop is rendered with the tails of its last notes
// wrapped onto its start, so that the end runs straight into the beginning.
class Synth {
public:
    static constexpr int kRate = 44100;

    // Samples from -1 to 1; a loop comes with its lead in front.
    static std::vector<float> render(const SoundRecipe& recipe);

private:
    static void addNote(const SoundRecipe& recipe, const NoteEvent& note, unsigned seed,
                        std::vector<float>& mix);
};

}  // namespace tnd
