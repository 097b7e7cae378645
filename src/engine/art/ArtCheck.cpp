#include "engine/art/ArtCheck.h"

#include "engine/art/ArtLibrary.h"
#include "engine/render/PictureLibrary.h"

namespace tnd {

void checkArtData(const std::string& assetDir, Diagnostics& out, const std::string& pictureAtlasDir) {
    ArtLibrary library;
    library.loadFolder(assetDir, out);
    std::vector<PictureForm> forms;
    for (const PictureRef& ref : library.pictureRefs()) forms.push_back({ref.name, ref.rasterScale, ref.blurRadius});
    PictureLibrary(assetDir + "/pictures", out, pictureAtlasDir).checkAll(forms);
}

}  // namespace tnd
