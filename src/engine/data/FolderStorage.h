#pragma once

#include <span>

#include "engine/data/AppStorage.h"
#include "engine/data/FileSystem.h"

namespace tnd {

// Application storage in one folder of a file system (the data folder on the
// desktop, a temporary folder in tests, a FaultyFileSystem for fault tests).
// A write goes to "." + name + ".tmp" in the same folder, is written fully
// (short writes continued), synced, renamed over the file and the folder is
// synced, so the rename is durable; on any failure before the rename the
// temporary file is removed and the old file stays as it was. A failure to
// sync the folder after the rename is still reported (Io), although the
// new content is then in place.
class FolderStorage : public AppStorage {
public:
    FolderStorage(std::string folder, FileSystem& fs);

    bool exists(const std::string& name) override;
    ValueResult readValue(const std::string& name) override;
    DataStatus writeValue(const std::string& name, const Value& value) override;
    Int32Result readInt32BE(const std::string& name) override;
    DataStatus writeInt32BE(const std::string& name, int32_t value) override;
    std::optional<double> modificationTime(const std::string& name) override;
    std::optional<uint64_t> freeSpace() override;
    std::optional<uint64_t> fileSize(const std::string& name) override;
    DataStatus remove(const std::string& name) override;
    NameResult setAside(const std::string& name) override;

    // The whole content of a file, and an atomic replacement of it.
    BytesResult readBytes(const std::string& name);
    DataStatus writeBytes(const std::string& name, std::span<const uint8_t> bytes);

    const std::string& folder() const { return folderPath; }

    // Whether name is a plain file name of the folder (see AppStorage).
    static bool isPlainName(const std::string& name);
    // An unused name for setting name aside in folder (see AppStorage).
    static std::string asideName(FileSystem& fs, const std::string& folder, const std::string& name);

private:
    std::string pathOf(const std::string& name) const;
    DataStatus checkName(const std::string& name) const;
    // Syncs the folder so that a rename in it survives a power loss.
    DataStatus syncFolder();

    std::string folderPath;
    FileSystem& fs;
};

}  // namespace tnd
