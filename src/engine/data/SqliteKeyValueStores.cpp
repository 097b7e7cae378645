#include "engine/data/SqliteKeyValueStores.h"

#include "engine/data/PosixFileSystem.h"
#include "engine/data/SqliteKeyValueStore.h"

namespace tnd {

namespace {

bool plainName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

}  // namespace

SqliteKeyValueStores::SqliteKeyValueStores(std::string folder) : folderPath(std::move(folder)) {
    if (!folderPath.empty() && folderPath.back() != '/') folderPath += '/';
}

std::string SqliteKeyValueStores::pathOf(const std::string& name) const { return folderPath + name + ".kvs.sqlite"; }

KeyValueStoreOpen SqliteKeyValueStores::open(const std::string& name) {
    if (!plainName(name))
        return {nullptr, DataStatus::failure(DataError::BadData, "\"" + name + "\" is not a plain store name")};
    return SqliteKeyValueStore::open(name, pathOf(name));
}

bool SqliteKeyValueStores::exists(const std::string& name) { return modificationTime(name).has_value(); }

std::optional<double> SqliteKeyValueStores::modificationTime(const std::string& name) {
    double millis = 0;
    if (!plainName(name) || PosixFileSystem::instance().modificationTime(pathOf(name), millis) != 0)
        return std::nullopt;
    return millis;
}

}  // namespace tnd
