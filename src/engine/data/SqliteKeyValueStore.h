#pragma once

#include <map>
#include <memory>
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
    // why and the store must not be used.
    static KeyValueStoreOpen open(const std::string& name, const std::string& path);
    ~SqliteKeyValueStore() override;

    const std::string& name() const override { return storeName; }
    Value& data() override;
    FlushResult flush() override;
    uint64_t size() const override;
    DataStatus clear() override;
    const DataStatus& lastError() const override { return error; }

private:
    SqliteKeyValueStore(std::string name, std::string path) : storeName(std::move(name)), path(std::move(path)) {}
    DataStatus openDatabase();
    DataStatus load();
    DataStatus sqliteFailure(const std::string& what, int code) const;
    bool exec(const char* sql, int& code);
    void rollback();
    FlushResult failFlush(const std::string& what, int code);

    std::string storeName;
    std::string path;
    sqlite3* db = nullptr;
    Value record = Value::emptyDict();
    std::map<std::string, std::vector<uint8_t>, std::less<>> storedRows;
    DataStatus error;
};

}  // namespace tnd
