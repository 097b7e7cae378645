// tnd_atlas ASSET_DIR ATLAS_DIR: rasterises every picture the game asks for
// ahead (each SVG of ASSET_DIR/pictures at scale 1, and every raster scale
// and blur that a picture layer of ASSET_DIR/art names) into ATLAS_DIR, one
// PNG per form with an index; only what changed is drawn again. Exits 1 when
// a picture cannot be drawn, naming its file and line.
#include "AtlasBuilder.h"

#include "engine/art/ArtLibrary.h"
#include "engine/render/PictureAtlas.h"
#include "engine/render/PictureLibrary.h"

#include <cstdio>
#include <fstream>
#include <sstream>

using namespace tnd;

namespace {

// This build of the tool: forms drawn by another build are drawn again.
uint64_t thisProgram() {
    std::ifstream in("/proc/self/exe", std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return PictureAtlas::hashOf(bytes.str());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: tnd_atlas ASSET_DIR ATLAS_DIR\n");
        return 2;
    }
    const std::string assetDir = argv[1], atlasDir = argv[2];
    Diagnostics artProblems;
    ArtLibrary art;
    art.loadFolder(assetDir, artProblems);
    if (!artProblems.empty())
        std::printf("tnd_atlas: the art has problems (tindralis --check-data lists them); its readable parts are used\n");
    std::vector<PictureForm> artForms;
    for (const PictureRef& ref : art.pictureRefs()) artForms.push_back({ref.name, ref.rasterScale, ref.blurRadius});

    Diagnostics problems;
    const std::string pictureDir = assetDir + "/pictures";
    const std::vector<PictureForm> forms = PictureLibrary(pictureDir, problems).formsToMake(artForms);
    const AtlasBuilder::Result result = AtlasBuilder(pictureDir, atlasDir, thisProgram()).build(forms, problems);
    std::printf("picture atlas %s: %d form(s) drawn, %d kept, %d file(s) removed\n", atlasDir.c_str(), result.drawn,
                result.kept, result.removed);
    if (problems.empty()) return 0;
    std::fputs(problems.format().c_str(), stderr);
    return problems.hasErrors() ? 1 : 0;
}
