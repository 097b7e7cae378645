#include "engine/data/SqliteKeyValueStores.h"

#include "engine/data/FolderStorage.h"
#include "engine/data/PosixFileSystem.h"
#include "engine/data/SqliteKeyValueStore.h"

namespace tnd {

SqliteKeyValueStores::SqliteKeyValueStores(std::string folder) : folderPath(std::move(folder)) {
    if (!folderPath.empty() && folderPath.back() != '/') folderPath += '/';
}

std::string SqliteKeyValueStores::pathOf(const std::string& name) const { return folderPath + name + ".kvs.sqlite"; }

KeyValueStoreOpen SqliteKeyValueStores::open(const std::string& name) {
    if (!FolderStorage::isPlainName(name))
        return {nullptr, DataStatus::failure(DataError::BadData, "\"" + name + "\" is not a plain store name")};
    return SqliteKeyValueStore::open(name, pathOf(name));
}

bool SqliteKeyValueStores::exists(const std::string& name) { return modificationTime(name).has_value(); }

std::optional<double> SqliteKeyValueStores::modificationTime(const std::string& name) {
    double millis = 0;
    if (!FolderStorage::isPlainName(name) || PosixFileSystem::instance().modificationTime(pathOf(name), millis) != 0)
        return std::nullopt;
    return millis;
}

}  // namespace tnd
