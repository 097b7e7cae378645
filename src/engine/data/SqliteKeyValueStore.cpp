#include "engine/data/SqliteKeyValueStore.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <cstdio>

#include "engine/data/Amf3.h"

namespace tnd {

namespace {

// A file name as an SQLite URI ("file:" and the path, its URI characters escaped).
std::string fileUri(const std::string& path) {
    std::string uri = "file:";
    for (char c : path) {
        if (c == '%' || c == '?' || c == '#') {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
            uri += escaped;
        } else {
            uri += c;
        }
    }
    return uri;
}

// A prepared statement that finalizes itself.
struct Statement {
    sqlite3_stmt* stmt = nullptr;
    ~Statement() { sqlite3_finalize(stmt); }
};

}  // namespace

KeyValueStoreOpen SqliteKeyValueStore::open(const std::string& name, const std::string& path, bool readOnly) {
    // SQLite would open a folder or a FIFO in the database's place and
    // fail, or wait, only when reading it.
    struct stat info {};
    bool present = ::lstat(path.c_str(), &info) == 0;
    if (present && !S_ISREG(info.st_mode))
        return {nullptr, DataStatus::failure(DataError::NotAFile, path + ": is not a plain file")};
    if (!present && readOnly) return {nullptr, DataStatus::failure(DataError::NotFound, path + ": no such file")};
    std::unique_ptr<SqliteKeyValueStore> store(new SqliteKeyValueStore(name, path, readOnly));
    DataStatus status = store->openDatabase();
    if (status.ok()) status = store->load();
    if (!status.ok()) return {nullptr, status};
    return {std::move(store), DataStatus::success()};
}

SqliteKeyValueStore::~SqliteKeyValueStore() { sqlite3_close_v2(db); }

DataStatus SqliteKeyValueStore::sqliteFailure(const std::string& what, int code) const {
    DataError kind = DataError::Io;
    int primary = code & 0xFF;
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) kind = DataError::Busy;
    else if (primary == SQLITE_FULL) kind = DataError::NoSpace;
    else if (primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT) kind = DataError::BadData;
    std::string detail = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    return DataStatus::failure(kind, path + ": " + what + ": " + detail);
}

bool SqliteKeyValueStore::exec(const char* sql, int& code) {
    code = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    return code == SQLITE_OK;
}

DataStatus SqliteKeyValueStore::openDatabase() {
    // Immutable: no lock, no journal, nothing written, so that a save on a
    // read-only medium can be read.
    int code = readOnly ? sqlite3_open_v2((fileUri(path) + "?immutable=1").c_str(), &db,
                                          SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr)
                        : sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (code != SQLITE_OK) return sqliteFailure("cannot open", code);
    // A busy database answers at once; the caller decides when to retry.
    sqlite3_busy_timeout(db, 0);
    if (readOnly) return DataStatus::success();
    if (!exec("CREATE TABLE IF NOT EXISTS entries(key TEXT PRIMARY KEY, value BLOB NOT NULL)", code))
        return sqliteFailure("cannot prepare the store", code);
    return DataStatus::success();
}

DataStatus SqliteKeyValueStore::load() {
    Statement select;
    int code = sqlite3_prepare_v2(db, "SELECT key, value FROM entries", -1, &select.stmt, nullptr);
    if (code != SQLITE_OK) {
        DataStatus failure = sqliteFailure("cannot read", code);
        // A table of another shape (or none) is a damaged store, not failing storage.
        if ((code & 0xFF) == SQLITE_ERROR) failure.error = DataError::BadData;
        return failure;
    }
    Value::Dict& dict = record.dict();
    while ((code = sqlite3_step(select.stmt)) == SQLITE_ROW) {
        const char* key = reinterpret_cast<const char*>(sqlite3_column_text(select.stmt, 0));
        int keyLength = sqlite3_column_bytes(select.stmt, 0);
        const uint8_t* blob = static_cast<const uint8_t*>(sqlite3_column_blob(select.stmt, 1));
        int length = sqlite3_column_bytes(select.stmt, 1);
        // By its length: a key may hold a NUL byte (keys come from saved data).
        std::string keyText = key ? std::string(key, static_cast<size_t>(keyLength)) : "";
        std::vector<uint8_t> bytes(blob, blob + (blob ? length : 0));
        ValueResult decoded = decodeRow(keyText, bytes);
        if (!decoded.ok()) return DataStatus::failure(DataError::BadData, path + ": " + decoded.status.message);
        dict[keyText] = std::move(decoded.value);
        storedRows[keyText] = std::move(bytes);
    }
    if (code != SQLITE_DONE) return sqliteFailure("cannot read", code);
    return DataStatus::success();
}

ValueResult SqliteKeyValueStore::decodeRow(std::string_view key, std::span<const uint8_t> bytes) {
    ValueResult decoded = Amf3::decode(bytes);
    if (!decoded.ok()) decoded.status = DataStatus::failure(DataError::BadData, "entry \"" + std::string(key) + "\": " +
                                                                                 decoded.status.message);
    return decoded;
}

Value& SqliteKeyValueStore::data() {
    record.dict();  // keeps it a Dict even if a caller assigned something else
    return record;
}

void SqliteKeyValueStore::rollback() { sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr); }

FlushResult SqliteKeyValueStore::failFlush(const std::string& what, int code) {
    error = sqliteFailure(what, code);
    rollback();
    return error.error == DataError::Busy ? FlushResult::Pending : FlushResult::Error;
}

FlushResult SqliteKeyValueStore::flush() {
    if (readOnly) {
        error = DataStatus::failure(DataError::Io, path + ": the store is read-only");
        return FlushResult::Error;
    }
    std::map<std::string, std::vector<uint8_t>, std::less<>> rows;
    for (const auto& [key, value] : data().dict())
        if (!value.isAbsent()) rows.emplace(key, Amf3::encode(value));

    int code = 0;
    if (!exec("BEGIN IMMEDIATE", code)) {
        error = sqliteFailure("cannot start writing", code);
        return error.error == DataError::Busy ? FlushResult::Pending : FlushResult::Error;
    }
    Statement upsert, remove;
    code = sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO entries(key, value) VALUES(?, ?)", -1, &upsert.stmt,
                              nullptr);
    if (code == SQLITE_OK) code = sqlite3_prepare_v2(db, "DELETE FROM entries WHERE key = ?", -1, &remove.stmt, nullptr);
    if (code != SQLITE_OK) return failFlush("cannot write", code);

    for (const auto& [key, bytes] : storedRows) {
        if (rows.count(key)) continue;
        sqlite3_bind_text(remove.stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        code = sqlite3_step(remove.stmt);
        sqlite3_reset(remove.stmt);
        if (code != SQLITE_DONE) return failFlush("cannot delete an entry", code);
    }
    for (const auto& [key, bytes] : rows) {
        auto old = storedRows.find(key);
        if (old != storedRows.end() && old->second == bytes) continue;
        sqlite3_bind_text(upsert.stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_blob(upsert.stmt, 2, bytes.data(), static_cast<int>(bytes.size()), SQLITE_STATIC);
        code = sqlite3_step(upsert.stmt);
        sqlite3_reset(upsert.stmt);
        if (code != SQLITE_DONE) return failFlush("cannot write an entry", code);
    }
    if (!exec("COMMIT", code)) return failFlush("cannot commit", code);
    storedRows = std::move(rows);
    error = DataStatus::success();
    return FlushResult::Written;
}

uint64_t SqliteKeyValueStore::size() const {
    uint64_t total = 0;
    for (const auto& [key, bytes] : storedRows) total += key.size() + bytes.size();
    return total;
}

DataStatus SqliteKeyValueStore::clear() {
    if (readOnly) {
        error = DataStatus::failure(DataError::Io, path + ": the store is read-only");
        return error;
    }
    record = Value::emptyDict();
    int code = 0;
    if (!exec("DELETE FROM entries", code)) {
        error = sqliteFailure("cannot clear", code);
        return error;
    }
    storedRows.clear();
    error = DataStatus::success();
    return error;
}

}  // namespace tnd
