#pragma once

#include <string>

#include "engine/data/Diagnostics.h"

namespace tnd {

// The data check of the art, without a window: reads every symbol file of
// <assetDir>/art with all its checks (syntax, types, frames, references,
// missing pictures and text files), then checks every picture of
// <assetDir>/pictures and each form the layers ask for (PictureLibrary::
// checkAll), and that the picture atlas in `pictureAtlasDir`, when given,
// holds them all. Every problem goes to `out` with file and line.
void checkArtData(const std::string& assetDir, Diagnostics& out, const std::string& pictureAtlasDir = {});

}  // namespace tnd
