// Flips bits at random offsets in one stored copy of a played record and
// opens the store read-only, as the game would, to see whether the altered
// copy is caught. The flipped copy always carries the higher save counter,
// so that an undetected alteration is what the game would play. Targets:
// the primary file, the secondary database file, and the secondary's stored
// values alone (every flip lands in the record's bytes). Each with 1 and 8
// bits, with the copies' checksum and, for comparison, without it (copies
// as an older version wrote them). A run ends in one of:
//   refused    the copy was unreadable and the other copy was used
//   unchanged  the flip left the record as it was (database free space)
//   altered    the game would play a different record: damage unseen
// Usage: bench_bitflip [runs per case] [seed]
#include <sqlite3.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "engine/data/FolderStorage.h"
#include "engine/data/Log.h"
#include "engine/data/PosixFileSystem.h"
#include "engine/data/SqliteKeyValueStores.h"
#include "save/MyFileObject.h"
#include "save/SaveChecksum.h"
#include "save/SaveRecord.h"

#include "common/FigureLine.h"

using namespace tnd;
namespace fs = std::filesystem;

namespace {

enum class Target { PrimaryFile, SecondaryFile, SecondaryValues };

// The copy's word in a figure's key.
const char* targetKey(Target t) {
    switch (t) {
        case Target::PrimaryFile: return "primary";
        case Target::SecondaryFile: return "secondary_file";
        case Target::SecondaryValues: return "secondary_values";
    }
    return "";
}

const char* targetName(Target t) {
    switch (t) {
        case Target::PrimaryFile: return "primary file";
        case Target::SecondaryFile: return "secondary database file";
        case Target::SecondaryValues: return "secondary stored values";
    }
    return "";
}

// A record as a player some days in would have it.
Value playedRecord(int32_t counter, int32_t level) {
    Value record;
    SaveRecord::seed(record);
    Value::IntList levels(19, 0);
    for (int i = 1; i < 19; ++i) levels[i] = level + i * 7;
    record["lv"] = Value(levels);
    record["shoji_point"] = Value(123456789.25 * level);
    record["savelastIterator"] = Value(counter);
    SaveRecord::sanitise(record);
    return record;
}

std::vector<uint8_t> readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeAll(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void flipBits(std::vector<uint8_t>& bytes, int bits, std::mt19937_64& random) {
    std::uniform_int_distribution<size_t> offset(0, bytes.size() * 8 - 1);
    for (int i = 0; i < bits; ++i) {
        size_t bit = offset(random);
        bytes[bit / 8] ^= static_cast<uint8_t>(1u << (bit % 8));
    }
}

// Flips bits among the secondary's stored values only, all rows taken as one run of bytes.
bool flipStoredValues(const std::string& path, int bits, std::mt19937_64& random) {
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) return false;
    std::vector<std::string> keys;
    std::vector<std::vector<uint8_t>> values;
    std::vector<uint8_t> all;
    sqlite3_stmt* select = nullptr;
    sqlite3_prepare_v2(db, "SELECT key, value FROM entries ORDER BY key", -1, &select, nullptr);
    while (sqlite3_step(select) == SQLITE_ROW) {
        keys.emplace_back(static_cast<const char*>(sqlite3_column_blob(select, 0)), sqlite3_column_bytes(select, 0));
        auto* blob = static_cast<const uint8_t*>(sqlite3_column_blob(select, 1));
        values.emplace_back(blob, blob + sqlite3_column_bytes(select, 1));
        all.insert(all.end(), values.back().begin(), values.back().end());
    }
    sqlite3_finalize(select);
    flipBits(all, bits, random);
    sqlite3_stmt* update = nullptr;
    sqlite3_prepare_v2(db, "UPDATE entries SET value = ? WHERE key = ?", -1, &update, nullptr);
    size_t at = 0;
    for (size_t i = 0; i < keys.size(); ++i) {
        sqlite3_bind_blob(update, 1, all.data() + at, static_cast<int>(values[i].size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(update, 2, keys[i].data(), static_cast<int>(keys[i].size()), SQLITE_TRANSIENT);
        sqlite3_step(update);
        sqlite3_reset(update);
        at += values[i].size();
    }
    sqlite3_finalize(update);
    sqlite3_close(db);
    return true;
}

// A folder with both copies and the marker, the target's copy one counter ahead.
void writePristine(const std::string& folder, Target target, bool checksum) {
    fs::remove_all(folder);
    fs::create_directories(folder);
    FolderStorage storage(folder, PosixFileSystem::instance());
    SqliteKeyValueStores stores(folder);
    bool primaryAhead = target == Target::PrimaryFile;
    Value prim = playedRecord(primaryAhead ? 41 : 40, primaryAhead ? 30 : 20);
    Value seco = playedRecord(primaryAhead ? 40 : 41, primaryAhead ? 20 : 30);
    if (checksum) {
        SaveChecksum::stamp(prim);
        SaveChecksum::stamp(seco);
    }
    storage.writeInt32BE("tnd_master", 1);
    storage.writeValue("tnd_prim", prim);
    KeyValueStoreOpen opened = stores.open("tnd_seco");
    opened.store->data() = seco;
    opened.store->flush();
}

struct Outcome {
    int refused = 0, unchanged = 0, altered = 0;
};

struct Opened {
    Value data;
    bool refused;  // the flipped copy could not be used
};

Opened openStore(const std::string& folder, Target target) {
    FolderStorage storage(folder, PosixFileSystem::instance());
    SqliteKeyValueStores stores(folder, true);
    std::shared_ptr<MyFileObject> so = MyFileObject::openReadOnly("tnd", storage, stores);
    int32_t otherOnly = target == Target::PrimaryFile ? MyFileObject::READ_SECO_ONLY : MyFileObject::READ_PRIM_ONLY;
    return {so->data, so->FILE_STATUS() == otherOnly || so->FILE_STATUS() == MyFileObject::READ_FAILURE};
}

Outcome trial(const std::string& base, Target target, bool checksum, int bits, int runs, std::mt19937_64& random) {
    std::string pristine = base + "pristine/";
    std::string work = base + "work/";
    writePristine(pristine, target, checksum);
    Value intact = openStore(pristine, target).data;
    std::string copy = target == Target::PrimaryFile ? "tnd_prim" : "tnd_seco.kvs.sqlite";
    Outcome outcome;
    for (int run = 0; run < runs; ++run) {
        fs::remove_all(work);
        fs::copy(pristine, work);
        if (target == Target::SecondaryValues) {
            flipStoredValues(work + copy, bits, random);
        } else {
            std::vector<uint8_t> bytes = readAll(work + copy);
            flipBits(bytes, bits, random);
            writeAll(work + copy, bytes);
        }
        Opened opened = openStore(work, target);
        if (opened.refused) ++outcome.refused;
        else if (opened.data == intact) ++outcome.unchanged;
        else ++outcome.altered;
    }
    return outcome;
}

}  // namespace

int main(int argc, char** argv) {
    int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 300;
    uint64_t seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1;
    std::string pattern = (fs::temp_directory_path() / "tnd-bench-bitflip-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        std::fprintf(stderr, "cannot create a folder under %s\n", pattern.c_str());
        return 1;
    }
    std::string base = pattern + "/";
    Log::setSink([](const std::string&) {});
    std::mt19937_64 random(seed);
    std::printf("%d runs per case, seed %llu\n", runs, static_cast<unsigned long long>(seed));
    std::printf("%-26s %-9s %4s  %8s %9s %7s\n", "copy", "checksum", "bits", "refused", "unchanged", "altered");
    for (bool checksum : {true, false})
        for (Target target : {Target::PrimaryFile, Target::SecondaryFile, Target::SecondaryValues})
            for (int bits : {1, 8}) {
                Outcome o = trial(base, target, checksum, bits, runs, random);
                std::printf("%-26s %-9s %4d  %8d %9d %7d\n", targetName(target), checksum ? "yes" : "no", bits,
                            o.refused, o.unchanged, o.altered);
                if (checksum)
                    bench::figureLine(std::string("bitflip.altered_unseen.") + targetKey(target) + "." +
                                          std::to_string(bits) + "bit",
                                      o.altered, "count");
            }
    fs::remove_all(base);
    return 0;
}
