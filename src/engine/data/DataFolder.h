#pragma once

#include <string>

#include "engine/data/DataStatus.h"

namespace tnd {

struct DataFolderResult {
    std::string path;  // ends with '/'
    DataStatus status;
    bool ok() const { return status.ok(); }
};

enum class DataFolderUse { ReadWrite, ReadOnly };

// The folder that holds the player's data: the override (--data-dir) when
// not empty, otherwise SDL_GetPrefPath("korvalin", "Tindralis"). For
// ReadWrite a missing override is created with its parents, and an error
// comes when the folder cannot be created or is not a writable folder. For
// ReadOnly (reading a save, perhaps on read-only media) the override is
// neither created nor required to be writable, only to be a folder.
DataFolderResult dataFolder(const std::string& overridePath = "", DataFolderUse use = DataFolderUse::ReadWrite);

}  // namespace tnd
