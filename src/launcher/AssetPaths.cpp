#include "launcher/AssetPaths.h"

#include <cstdlib>

namespace tnd {

AssetPaths AssetPaths::find() {
    AssetPaths paths{TND_SOURCE_ASSET_DIR, TND_GENERATED_DIR "/sounds", TND_GENERATED_DIR "/pictures"};
    if (const char* a = std::getenv("TINDRALIS_ASSETS"); a && *a) paths.assets = a;
    if (const char* s = std::getenv("TINDRALIS_SOUNDS"); s && *s) paths.sounds = s;
    if (const char* p = std::getenv("TINDRALIS_PICTURE_ATLAS"); p && *p) paths.pictureAtlas = p;
    return paths;
}

}  // namespace tnd
