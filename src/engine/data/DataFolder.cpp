#include "engine/data/DataFolder.h"

#include <unistd.h>

#include <filesystem>
#include <system_error>

#include <SDL.h>

namespace tnd {

namespace {

DataFolderResult checked(std::string path, DataFolderUse use) {
    if (!path.empty() && path.back() != '/') path += '/';
    std::error_code ec;
    if (!std::filesystem::is_directory(path, ec))
        return {path, DataStatus::failure(DataError::NotFound, path + ": not a folder")};
    if (use == DataFolderUse::ReadOnly) return {path, DataStatus::success()};
    if (::access(path.c_str(), W_OK | X_OK) != 0)
        return {path, DataStatus::failure(DataError::Io, path + ": folder is not writable")};
    return {path, DataStatus::success()};
}

}  // namespace

DataFolderResult dataFolder(const std::string& overridePath, DataFolderUse use) {
    if (!overridePath.empty()) {
        std::error_code ec;
        if (use == DataFolderUse::ReadWrite) std::filesystem::create_directories(overridePath, ec);
        if (ec) return {overridePath, DataStatus::failure(DataError::Io, overridePath + ": " + ec.message())};
        return checked(overridePath, use);
    }
    char* pref = SDL_GetPrefPath("korvalin", "Tindralis");
    if (!pref)
        return {"", DataStatus::failure(DataError::Io, std::string("no data folder: ") + SDL_GetError())};
    std::string path = pref;
    SDL_free(pref);
    return checked(path, use);
}

}  // namespace tnd
