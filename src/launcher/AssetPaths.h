#pragma once

#include <string>

namespace tnd {

// Where the game finds its data: the asset folder of the source tree (or the
// folder named by TINDRALIS_ASSETS), and the sounds and the picture atlas
// the build generated (or TINDRALIS_SOUNDS, TINDRALIS_PICTURE_ATLAS).
struct AssetPaths {
    std::string assets;
    std::string sounds;
    std::string pictureAtlas;

    static AssetPaths find();
};

}  // namespace tnd
