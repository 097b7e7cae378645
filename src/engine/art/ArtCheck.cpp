#include "engine/art/ArtCheck.h"

#include "engine/art/ArtLibrary.h"
#include "engine/render/PictureLibrary.h"

namespace tnd {

void checkArtData(const std::string& assetDir, Diagnostics& out) {
    ArtLibrary library;
    library.loadFolder(assetDir, out);
    PictureLibrary pictures(assetDir + "/pictures", out);
    pictures.checkAll();
    // Pictures shown enlarged or blurred must also rasterise in that form.
    for (const PictureRef& ref : library.pictureRefs())
        if (ref.rasterScale != 1 || ref.blurRadius > 0) pictures.get(ref.name, ref.rasterScale, ref.blurRadius);
}

}  // namespace tnd
