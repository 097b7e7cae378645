// Measures a save flush of a record shaped like the game's (about 20 keys,
// per-planet lists of 41 entries): AMF3 encoding, the deep copy taken
// before writing, and the atomic file write (temporary file, fsync, rename,
// folder fsync), beside a SQLite transaction that writes the same bytes and
// a key-value store flush of the record, all in the same run and folder.
// Usage: bench_storage [folder] [rounds]; the folder defaults to a new one
// under the system's temporary folder.
#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/data/Amf3.h"
#include "engine/data/FolderStorage.h"
#include "engine/data/PosixFileSystem.h"
#include "engine/data/SqliteKeyValueStores.h"

#include "common/FigureLine.h"

using namespace tnd;

namespace {

// The fixed values give the same record, and so the same encoded size, on each run. Integers,
// doubles, typed number lists, a list of lists and a string are mixed so that encoding and copying
// handle nested data as well as plain scalars.
Value gameLikeRecord() {
    Value r;
    r["ini"] = 1;
    r["review_flg"] = 0;
    r["tutorial_flg"] = 1;
    r["backTime"] = 1766496000000.0;
    // Far beyond any 64-bit integer, so only a double can hold it.
    r["shoji_point"] = 1.234567e45;
    r["gold_time"] = 0;
    r["auto_time"] = 12.0;
    r["timer"] = Value::DoubleList(19, 1234.5);
    r["lv"] = Value::IntList(19, 250);
    r["baburu"] = Value::IntList(30, 2);
    r["kaihouFlg"] = Value::IntList(19, 6);
    // 19 entries that each hold a list of six ones, 114 numbers in all; the entries are themselves
    // lists, so the outer one is a general List.
    Value::List bonus(19, Value(Value::IntList(6, 1)));
    r["getBonus"] = bonus;
    r["baburu_status"] = Value::IntList(7, 1);
    r["wakusei_kaihou"] = Value::IntList(41, 2);
    r["install"] = 1;
    r["lastAppData"] = 1766496000;
    r["musicNo"] = 2;
    r["soundNg"] = 0;
    r["douga_backTime"] = 1766490000000.0;
    r["savelastIterator"] = 1234;
    r["used_mfo_version_no_logx"] = "1.0.5";
    return r;
}

// Median of the round times in microseconds.
double medianMicros(int rounds, const std::function<void(int)>& step) {
    std::vector<double> times;
    for (int i = 0; i < rounds; ++i) {
        auto start = std::chrono::steady_clock::now();
        step(i);
        // The clock is read before push_back runs, so growing the vector is not part of the
        // sample.
        times.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    // With an even count this is the upper of the two middle samples: index 100 of 200. At least
    // one round is needed for the index to be valid.
    return times[times.size() / 2];
}

// sqlite3_exec reports success as SQLITE_OK, while stepping a finished INSERT reports SQLITE_DONE,
// so both pass. The message printed is the connection's latest error, so check a code before
// making another call on db.
bool sqliteOk(int code, sqlite3* db) {
    if (code == SQLITE_OK || code == SQLITE_DONE) return true;
    std::fprintf(stderr, "sqlite: %s\n", sqlite3_errmsg(db));
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    std::string folder;
    // An empty first argument counts as absent, which lets a caller set the rounds and still get a
    // temporary folder.
    if (argc > 1 && argv[1][0] != '\0') {
        folder = argv[1];
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        if (ec) {
            std::fprintf(stderr, "%s: %s\n", folder.c_str(), ec.message().c_str());
            return 1;
        }
    } else {
        std::string pattern = (std::filesystem::temp_directory_path() / "tnd-bench-XXXXXX").string();
        folder = mkdtemp(pattern.data());
    }
    // atoi gives 0 for text that is not a number; the floor of 1 keeps the median defined.
    int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 200;
    Value record = gameLikeRecord();
    std::vector<uint8_t> bytes = Amf3::encode(record);
    std::printf("record: %zu keys, %zu bytes of AMF3, folder %s, %d rounds (medians)\n", record.size(),
                bytes.size(), folder.c_str(), rounds);

    // Summing the sizes uses each result, so the optimiser has less room to drop the measured
    // work.
    size_t sink = 0;
    double encodeUs = medianMicros(rounds, [&](int) { sink += Amf3::encode(record).size(); });
    double copyUs = medianMicros(rounds, [&](int) { sink += Value(record).size(); });

    FolderStorage storage(folder, PosixFileSystem::instance());
    bool failed = false;
    double flushUs = medianMicros(rounds, [&](int i) {
        record["savelastIterator"] = i;
        // The copy is inside the timed step, so this figure covers copy, encoding and write,
        // whereas the SQLite step below writes bytes encoded beforehand.
        Value copy = record;
        if (!storage.writeValue("tnd_prim", copy).ok()) failed = true;
    });

    sqlite3* db = nullptr;
    std::string dbPath = folder + "/bench.sqlite";
    sqlite3_open(dbPath.c_str(), &db);
    sqlite3_exec(db, "CREATE TABLE IF NOT EXISTS entries(key TEXT PRIMARY KEY, value BLOB NOT NULL)", nullptr,
                 nullptr, nullptr);
    sqlite3_stmt* put = nullptr;
    // Prepared once, outside the timing. The fixed key makes each round replace the same row, so
    // the table does not grow.
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO entries(key, value) VALUES('record', ?)", -1, &put, nullptr);
    double sqliteUs = medianMicros(rounds, [&](int) {
        bool ok = sqliteOk(sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), db);
        // SQLITE_STATIC makes SQLite read the buffer in place, so bytes must stay alive and
        // unchanged until the step is done.
        sqlite3_bind_blob(put, 1, bytes.data(), static_cast<int>(bytes.size()), SQLITE_STATIC);
        ok = ok && sqliteOk(sqlite3_step(put), db);
        // Runs even after a failure, because a stepped statement must be reset before it can be
        // bound again.
        sqlite3_reset(put);
        ok = ok && sqliteOk(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db);
        if (!ok) failed = true;
    });
    // The statement goes first: sqlite3_close refuses to close a connection that still has one.
    sqlite3_finalize(put);
    sqlite3_close(db);

    SqliteKeyValueStores stores(folder);
    KeyValueStoreOpen opened = stores.open("bench_seco");
    double kvsUs = 0;
    if (opened.ok()) {
        kvsUs = medianMicros(rounds, [&](int i) {
            // The assignment must come before the key is set, or it would put back the last index
            // of the file rounds, 199 after 200 rounds.
            opened.store->data() = record;
            opened.store->data()["savelastIterator"] = i;  // one key changes, as in a flush
            if (opened.store->flush() != FlushResult::Written) failed = true;
        });
    } else {
        failed = true;
    }

    std::printf("AMF3 encode                          %9.1f us\n", encodeUs);
    std::printf("deep copy                            %9.1f us\n", copyUs);
    std::printf("copy + encode + atomic file write    %9.1f us\n", flushUs);
    std::printf("SQLite transaction, same bytes       %9.1f us   (file write / SQLite = %.2f)\n", sqliteUs,
                flushUs / sqliteUs);
    std::printf("key-value store flush, one key new   %9.1f us\n", kvsUs);
    bench::figureLine("storage.file_flush", flushUs, "us");
    bench::figureLine("storage.file_over_sqlite", flushUs / sqliteUs, "x");
    // Same test as at the start: only a folder made by this run is deleted, and one named by the
    // caller keeps its files.
    if (argc <= 1 || argv[1][0] == '\0') std::filesystem::remove_all(folder);
    return failed || sink == 0 ? 1 : 0;
}
