#pragma once

#include <string>

#include "engine/data/Diagnostics.h"
#include "launcher/AssetPaths.h"

namespace tnd {

// Checks every data file the game loads: art and pictures (and that the
// build's picture atlas is current), settings, the balance blocks and the
// sound recipes. Needs no window.
void checkAllData(const AssetPaths& paths, Diagnostics& out);

// Prints each problem as one line on stderr, its control characters escaped.
void printProblems(const Diagnostics& problems);

// The --check-data command: prints every problem with file and line and
// returns non-zero when there is any error or warning.
int runDataCheck(const AssetPaths& paths);

}  // namespace tnd
