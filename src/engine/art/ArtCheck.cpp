#include "engine/art/ArtCheck.h"

#include "engine/art/ArtLibrary.h"
#include "engine/render/PictureLibrary.h"

namespace tnd {

void checkArtData(const std::string& assetDir, Diagnostics& out) {
    ArtLibrary library;
    library.loadFolder(assetDir, out);
    PictureLibrary pictures(assetDir + "/pictures", out);
    pictures.checkAll();
    // Pictures shown enlarged must also rasterise at their largest scale.
    for (const PictureRef& ref : library.pictureRefs())
        if (ref.rasterScale != 1) pictures.get(ref.name, ref.rasterScale);
}

}  // namespace tnd
