#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/data/Diagnostics.h"

namespace tnd {

enum class Wave { Sine, Triangle, Square, Saw, Noise };

// One overtone of an instrument: a frequency ratio to the note and its level.
struct Partial {
    double ratio = 1.0;
    double level = 1.0;
};

// How one instrument sounds: its waveform, envelope (seconds) and filters.
struct Instrument {
    Wave wave = Wave::Sine;
    std::vector<Partial> partials{{1.0, 1.0}};
    double duty = 0.5;         // square waves: share of the cycle that is high
    double attack = 0.002;     // linear rise to full level
    double decay = 0.0;        // time constant of the fall towards sustain; 0 holds full level
    double sustain = 0.0;      // level the decay falls towards
    double release = 0.02;     // linear fall to silence after the note ends
    double glide = 1.0;        // pitch ratio reached at the note's end
    double vibratoRate = 0.0;  // Hz
    double vibratoDepth = 0.0; // share of the pitch
    double lowpass = 0.0;      // Hz at the note's start, 0 for none
    double lowpassEnd = 0.0;   // Hz at the note's end (the same as lowpass when not given)
    double highpass = 0.0;     // Hz, 0 for none
    double gain = 1.0;
};

// One note: when it starts and how long it is held, in the recipe's time unit.
struct NoteEvent {
    std::string instrument;
    double start = 0.0;
    double length = 0.0;
    double frequency = 0.0;  // Hz
    double volume = 1.0;
    int line = 0;
};

// A sound described as instruments and notes, the input of the sound
// generator. Times are beats when a tempo is given, seconds otherwise;
// envelope times are always seconds. A looping sound is rendered so that its
// end runs straight into its start; `lead` seconds of its end are copied in
// front of it because the player skips that much at the start of every pass.
class SoundRecipe {
public:
    // Reads a recipe; every problem goes to `out` with the file name and line.
    // Returns nothing when the recipe has errors.
    static std::optional<SoundRecipe> parse(const std::string& text, const std::string& file,
                                            Diagnostics& out);
    static std::optional<SoundRecipe> load(const std::string& path, Diagnostics& out);

    double secondsPerUnit() const { return tempo > 0 ? 60.0 / tempo : 1.0; }
    // Length of the sound in seconds: the loop length, the given length, or
    // the end of the last note with its release.
    double lengthSeconds() const;

    std::string file;
    double tempo = 0.0;    // beats per minute, 0 when times are seconds
    double length = 0.0;   // in the time unit; 0: up to the end of the last note
    double lead = 0.0;     // seconds
    double peak = -6.0;    // dBFS the rendered sound is scaled to
    bool loop = false;
    std::map<std::string, Instrument> instruments;
    std::vector<NoteEvent> notes;
};

// Frequency of a note name such as "A4", "C#5" or "Bb3" (A4 = 440 Hz), or of
// a plain number in Hz; nothing when the text is neither.
std::optional<double> noteFrequency(const std::string& text);

}  // namespace tnd
