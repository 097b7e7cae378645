#pragma once

#include "engine/data/Diagnostics.h"
#include "engine/render/PictureForm.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tnd {

// Brings a picture atlas folder (engine/render/PictureAtlas) up to date with
// the SVG files: draws every form asked for whose file is missing, was drawn
// from another version of its SVG or by another build of this tool, keeps
// the others as they are, deletes the PNG files no longer asked for, and
// writes the index last. Forms are drawn by a PictureLibrary without an
// atlas, exactly as the game draws what its atlas lacks, one picture per
// thread on several threads.
class AtlasBuilder {
public:
    struct Result {
        int drawn = 0;
        int kept = 0;
        int removed = 0;
    };

    // `renderer` names this build of the tool (a hash of its program file):
    // forms drawn by another are drawn again.
    AtlasBuilder(std::string pictureDir, std::string atlasDir, uint64_t renderer);

    // Problems (an unreadable SVG, a file that cannot be written) go to `out`
    // with file and line; forms with problems are left out of the index.
    Result build(const std::vector<PictureForm>& forms, Diagnostics& out);

private:
    std::string pictureDir_;
    std::string atlasDir_;
    uint64_t renderer_;
};

}  // namespace tnd
