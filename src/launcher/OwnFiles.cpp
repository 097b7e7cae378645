/*
 * Decides whether a screenshot may be written to a path. screenshotRefusal first rules out paths
 * that cannot be a file in an existing folder, then resolves links and asks isOwn about the
 * result. isOwn looks at the name and folder first and then at file identity, so a second name for
 * a protected file is caught too.
 */
#include "launcher/OwnFiles.h"

#include <filesystem>

namespace tnd {

namespace fs = std::filesystem;

namespace {

bool ownName(const std::string& name) {
    return name.starts_with("tnd_") || name == "settings.yaml" || name == "browser.log" || name == "native.log" ||
           name == "tweet.png" || name == "tweet.txt" || name == "adx.log";
}

}  // namespace

OwnFiles::OwnFiles(std::string dataDir, std::vector<std::string> settingsFiles)
    : dataDir_(std::move(dataDir)), settingsFiles_(std::move(settingsFiles)) {}

std::string OwnFiles::screenshotRefusal(const std::string& path) const {
    if (path.empty()) return "no file named";
    const fs::path file(path);
    if (!file.has_filename()) return "'" + path + "' names a folder, not a file";
    std::error_code ec;
    // A bare name such as shot.png has an empty parent path, so the current folder is checked in
    // its place.
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    if (!fs::is_directory(folder, ec)) return "the folder '" + folder.string() + "' does not exist";
    if (fs::is_directory(file, ec)) return "'" + path + "' is a folder";
    // The weak form accepts a last part that does not exist yet, which is the normal case for a
    // new screenshot.
    const fs::path target = fs::weakly_canonical(file, ec);
    if (ec) return "cannot resolve '" + path + "': " + ec.message();
    if (isOwn(target.string())) return "'" + path + "' is one of the game's own files";
    return {};
}

bool OwnFiles::isOwn(const std::string& canonicalPath) const {
    std::error_code ec;
    const fs::path target(canonicalPath);
    const fs::path data = fs::weakly_canonical(dataDir_, ec);
    // The name alone decides here, so tnd_x in the data folder is refused even before such a file
    // exists.
    if (!ec && target.parent_path() == data && ownName(target.filename().string())) return true;
    // The same file under another name (a hard link, or a settings file elsewhere).
    if (!fs::exists(target, ec)) return false;
    // With the error code passed in, a settings file that cannot be compared counts as no match
    // instead of throwing.
    for (const std::string& settings : settingsFiles_)
        if (fs::equivalent(target, settings, ec)) return true;
    for (const auto& entry : fs::directory_iterator(data, ec))
        if (ownName(entry.path().filename().string()) && fs::equivalent(target, entry.path(), ec)) return true;
    return false;
}

}  // namespace tnd
