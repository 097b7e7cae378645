#pragma once

#include <string>

namespace tnd {

// Where the game finds its data: the asset folder of the source tree (or the
// folder named by TINDRALIS_ASSETS), and the sounds the build generated (or
// TINDRALIS_SOUNDS).
struct AssetPaths {
    std::string assets;
    std::string sounds;

    static AssetPaths find();
};

}  // namespace tnd
