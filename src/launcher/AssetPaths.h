#pragma once

#include <string>

namespace tnd {

// Where the game finds its data: the asset folder, the sounds the build
// rendered and the picture atlas the build drew. An installed program finds
// them under <prefix>/share/tindralis/ beside its own bin/ folder; a program
// run from the build tree uses the source tree's assets and the build's
// generated files. TINDRALIS_ASSETS, TINDRALIS_SOUNDS and
// TINDRALIS_PICTURE_ATLAS override each one.
struct AssetPaths {
    std::string assets;
    std::string sounds;
    std::string pictureAtlas;

    // The paths for the running program, with the overrides applied.
    static AssetPaths find();
    // The paths for a program in `programDir`: the installed layout when
    // <programDir>/../share/tindralis/assets is a folder, else the build tree's.
    static AssetPaths forProgramIn(const std::string& programDir);
    // The folder of the running program (empty when it cannot be told).
    static std::string programDir();
};

}  // namespace tnd
