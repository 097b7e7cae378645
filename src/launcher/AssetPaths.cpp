/*
 * Picks one complete set of data folders, installed or build tree, then lets environment variables
 * replace single entries.
 */
#include "launcher/AssetPaths.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace tnd {

namespace fs = std::filesystem;

AssetPaths AssetPaths::forProgramIn(const std::string& programDir) {
    if (!programDir.empty()) {
        // parent_path drops the last component, so /opt/x/bin leads to /opt/x/share/tindralis. A
        // trailing slash would only lose the slash.
        const fs::path share = fs::path(programDir).parent_path() / "share" / "tindralis";
        // With an error code, a missing or unreadable folder selects the fallback instead of
        // throwing.
        std::error_code error;
        if (fs::is_directory(share / "assets", error))
            return {(share / "assets").string(), (share / "sounds").string(), (share / "pictures").string()};
    }
    return {TND_SOURCE_ASSET_DIR, TND_GENERATED_DIR "/sounds", TND_GENERATED_DIR "/pictures"};
}

std::string AssetPaths::programDir() {
    std::error_code error;
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    if (error) return {};
    return self.parent_path().string();
}

AssetPaths AssetPaths::find() {
    AssetPaths paths = forProgramIn(programDir());
    // A variable that is set but empty counts as unset.
    if (const char* a = std::getenv("TINDRALIS_ASSETS"); a && *a) paths.assets = a;
    if (const char* s = std::getenv("TINDRALIS_SOUNDS"); s && *s) paths.sounds = s;
    if (const char* p = std::getenv("TINDRALIS_PICTURE_ATLAS"); p && *p) paths.pictureAtlas = p;
    return paths;
}

}  // namespace tnd
