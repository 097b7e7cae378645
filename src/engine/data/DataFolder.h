#pragma once

#include <string>

#include "engine/data/DataStatus.h"

namespace tnd {

struct DataFolderResult {
    std::string path;  // ends with '/'
    DataStatus status;
    bool ok() const { return status.ok(); }
};

// The folder that holds the player's data: the override (--data-dir) when
// not empty, created with its parents if missing, otherwise
// SDL_GetPrefPath("korvalin", "Tindralis"). An error when the folder cannot
// be created or is not a writable folder.
DataFolderResult dataFolder(const std::string& overridePath = "");

}  // namespace tnd
