#include "engine/data/SqliteKeyValueStores.h"

#include <cerrno>
#include <cstring>

#include "engine/data/FolderStorage.h"
#include "engine/data/PosixFileSystem.h"
#include "engine/data/SqliteKeyValueStore.h"

namespace tnd {

SqliteKeyValueStores::SqliteKeyValueStores(std::string folder, bool readOnly)
    : folderPath(std::move(folder)), readOnly(readOnly) {
    if (!folderPath.empty() && folderPath.back() != '/') folderPath += '/';
}

std::string SqliteKeyValueStores::pathOf(const std::string& name) const { return folderPath + name + ".kvs.sqlite"; }

KeyValueStoreOpen SqliteKeyValueStores::open(const std::string& name) {
    if (!FolderStorage::isPlainName(name))
        return {nullptr, DataStatus::failure(DataError::BadData, "\"" + name + "\" is not a plain store name")};
    return SqliteKeyValueStore::open(name, pathOf(name), readOnly);
}

bool SqliteKeyValueStores::exists(const std::string& name) { return modificationTime(name).has_value(); }

std::optional<double> SqliteKeyValueStores::modificationTime(const std::string& name) {
    double millis = 0;
    if (!FolderStorage::isPlainName(name) || PosixFileSystem::instance().modificationTime(pathOf(name), millis) != 0)
        return std::nullopt;
    return millis;
}

NameResult SqliteKeyValueStores::setAside(const std::string& name) {
    if (readOnly) return {"", DataStatus::failure(DataError::Io, pathOf(name) + ": the store is read-only")};
    if (!FolderStorage::isPlainName(name))
        return {"", DataStatus::failure(DataError::BadData, "\"" + name + "\" is not a plain store name")};
    FileSystem& fs = PosixFileSystem::instance();
    std::string file = name + ".kvs.sqlite";
    std::string kept = FolderStorage::asideName(fs, folderPath, file);
    if (fs.rename(folderPath + file, folderPath + kept) != 0)
        return {"", DataStatus::failure(DataError::Io, folderPath + file + ": cannot move aside: " + std::strerror(errno))};
    // A journal left by a crash belongs to the database it was written for.
    fs.rename(folderPath + file + "-journal", folderPath + kept + "-journal");
    return {kept, DataStatus::success()};
}

}  // namespace tnd
