#pragma once

#include <string>

#include "engine/data/Diagnostics.h"

namespace tnd {

// The data check of the art, without a window: reads every symbol file of
// <assetDir>/art with all its checks, then rasterises every picture of
// <assetDir>/pictures (at the largest raster scale any layer asks for) and
// lints its SVG text. Every problem goes to `out` with file and line.
void checkArtData(const std::string& assetDir, Diagnostics& out);

}  // namespace tnd
