#pragma once

#include <string>

#include "engine/data/Diagnostics.h"

namespace tnd {

// Checks the sound recipes under <assetDir>/sounds: every sound of the game
// has a recipe that reads cleanly, music tracks are loops of 30 to 60 s whose
// lead matches the part the player skips, effects are short, the silent loop
// is silent. Problems go to `out` with file and line.
void checkSoundData(const std::string& assetDir, Diagnostics& out);

}  // namespace tnd
