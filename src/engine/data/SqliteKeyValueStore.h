#pragma once

#include <map>
#include <memory>
#include <span>
#include <string_view>
#include <string>
#include <vector>

#include "engine/data/KeyValueStores.h"

struct sqlite3;
struct sqlite3_stmt;

namespace tnd {

// One key-value store in one SQLite database (see SqliteKeyValueStores).
// Keeps the encoded rows as last stored, so a flush writes only the keys
// whose encoding changed and deletes the keys that data() no longer has.
class SqliteKeyValueStore : public KeyValueStore {
public:
    // Opens the database at path and loads it; on failure the status says
    // why and the store must not be used. A read-only store opens the file
    // as immutable, creates nothing and refuses flushes and clears.
    static KeyValueStoreOpen open(const std::string& name, const std::string& path, bool readOnly = false);
    // One stored row: the key and the value's AMF3 bytes, which must hold
    // exactly one value. BadData names the key.
    static ValueResult decodeRow(std::string_view key, std::span<const uint8_t> bytes);
    ~SqliteKeyValueStore() override;

    const std::string& name() const override { return storeName; }
    Value& data() override;
    FlushResult flush() override;
    uint64_t size() const override;
    DataStatus clear() override;
    const DataStatus& lastError() const override { return error; }

private:
    SqliteKeyValueStore(std::string name, std::string path, bool readOnly)
        : storeName(std::move(name)), path(std::move(path)), readOnly(readOnly) {}
    DataStatus openDatabase();
    DataStatus load();
    DataStatus sqliteFailure(const std::string& what, int code) const;
    bool exec(const char* sql, int& code);
    void rollback();
    FlushResult failFlush(const std::string& what, int code);

    std::string storeName;
    std::string path;
    bool readOnly;
    sqlite3* db = nullptr;
    Value record = Value::emptyDict();
    std::map<std::string, std::vector<uint8_t>, std::less<>> storedRows;
    DataStatus error;
};

}  // namespace tnd
