#pragma once

#include <string>

#include "engine/data/Diagnostics.h"

namespace tnd {

// The data check of the art, without a window: reads every symbol file of
// <assetDir>/art with all its checks (syntax, types, frames, references,
// missing pictures and text files), then rasterises every picture of
// <assetDir>/pictures, and those that layers enlarge also at their raster
// scale. Every problem goes to `out` with file and line.
void checkArtData(const std::string& assetDir, Diagnostics& out);

}  // namespace tnd
