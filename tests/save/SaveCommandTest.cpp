#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <sstream>
#include <tuple>
#include <unistd.h>

#include <nlohmann/json.hpp>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include "engine/data/FolderStorage.h"
#include "engine/data/PosixFileSystem.h"
#include "engine/data/SqliteKeyValueStores.h"
#include "engine/data/TempFolder.h"
#include "save/MyFileObject.h"
#include "save/SaveChecksum.h"
#include "save/SaveCode.h"
#include "save/SaveCommand.h"
#include "save/SaveLock.h"
#include "save/SaveRecord.h"

namespace tnd::test {
namespace {

// A data folder holding a played record, and the save command run on it.
class SaveCommandTest : public ::testing::Test {
protected:
    SaveCommandTest() : storage(data.path(), PosixFileSystem::instance()), stores(data.path()) {
        MyFileObject::resetProcess();
        MyFileObject::useStorage(&storage, &stores);
        MyFileObject* so = MyFileObject::getLocal("tnd");
        SaveRecord::seed(so->data);
        so->data["shoji_point"] = Value(12345.5);
        so->data["lastAppData"] = Value(1766490000);
        so->flush();
        so->flush();
        MyFileObject::resetProcess();
        MyFileObject::useStorage(nullptr, nullptr);
    }

    int run(std::vector<std::string> args) {
        out.str("");
        err.str("");
        args.push_back("--data-dir");
        args.push_back(data.path());
        return runSaveCommand(args, "", out, err);
    }
    Value opened() { return MyFileObject::openReadOnly("tnd", storage, stores)->data; }
    // Everything in the folder, to check that a command changed nothing
    // (the lock file, which an import leaves behind empty, aside).
    std::map<std::string, std::string> snapshot() {
        std::map<std::string, std::string> files;
        for (const std::string& name : data.entries())
            if (name != SaveLock::kFileName) files[name] = data.read(name);
        return files;
    }
    // The one line a refusal writes.
    bool refusedInOneLine() {
        const std::string text = err.str();
        return !text.empty() && text.find('\n') == text.size() - 1;
    }

    TempFolder data;
    TempFolder elsewhere;
    FolderStorage storage;
    SqliteKeyValueStores stores;
    std::ostringstream out, err;
};

TEST_F(SaveCommandTest, DumpPrintsTheRecordAsJsonAndWritesNothing) {
    // A far-behind secondary would be rewritten by a normal open.
    {
        KeyValueStoreOpen seco = stores.open("tnd_seco");
        seco.store->data()["savelastIterator"] = Value(-20);
        SaveChecksum::stamp(seco.store->data());
        ASSERT_EQ(seco.store->flush(), FlushResult::Written);
    }
    auto before = snapshot();
    ASSERT_EQ(run({"dump"}), 0) << err.str();
    nlohmann::json json = nlohmann::json::parse(out.str());
    EXPECT_EQ(json["shoji_point"], 12345.5);
    EXPECT_EQ(json["savelastIterator"], 2);
    EXPECT_EQ(json["lv"].size(), 19u);
    EXPECT_EQ(snapshot(), before);
}

TEST_F(SaveCommandTest, ExportThenImportRestoresTheRecordAndKeepsABackup) {
    Value exported = opened();
    std::string code = elsewhere.file("code.txt");
    ASSERT_EQ(run({"export", code}), 0) << err.str();

    // Play on: the record changes, then the code is imported back.
    MyFileObject::useStorage(&storage, &stores);
    MyFileObject* so = MyFileObject::getLocal("tnd");
    so->data["shoji_point"] = Value(1.0);
    for (int i = 0; i < 10; ++i) so->flush();
    Value played = so->data;
    MyFileObject::resetProcess();

    ASSERT_EQ(run({"import", code}), 0) << err.str();
    Value now = opened();
    EXPECT_EQ(now.get("shoji_point").asDouble(), 12345.5);
    EXPECT_EQ(now.get("lastAppData"), Value(1766490000));
    EXPECT_EQ(now.get("savelastIterator").asInt(), played.get("savelastIterator").asInt() + 1);
    Value backup = storage.readValue("tnd_import_backup").value;
    EXPECT_EQ(SaveChecksum::checkAndStrip(backup), SaveChecksum::Check::Matches);
    SaveRecord::restoreTypes(backup);
    EXPECT_EQ(backup, played);
    EXPECT_EQ(Value(stores.open("tnd_seco").store->data()).get("shoji_point").asDouble(), 12345.5);
    // The game's own open agrees.
    MyFileObject::useStorage(&storage, &stores);
    EXPECT_EQ(MyFileObject::getLocal("tnd")->data.get("shoji_point").asDouble(), 12345.5);
    MyFileObject::resetProcess();
    MyFileObject::useStorage(nullptr, nullptr);
}

TEST_F(SaveCommandTest, ImportOverACounterAtTheTopKeepsItThere) {
    std::string code = elsewhere.file("code.txt");
    ASSERT_EQ(run({"export", code}), 0) << err.str();
    Value top = opened();
    top["savelastIterator"] = Value(INT32_MAX);
    top["shoji_point"] = Value(1.0);
    SaveChecksum::stamp(top);
    ASSERT_TRUE(storage.writeValue("tnd_prim", top).ok());

    ASSERT_EQ(run({"import", code}), 0) << err.str();
    Value now = opened();
    EXPECT_EQ(now.get("savelastIterator").asInt(), INT32_MAX);
    EXPECT_EQ(now.get("shoji_point").asDouble(), 12345.5);
}

TEST_F(SaveCommandTest, ExportOfUnreadableCopiesIsRefused) {
    data.write("tnd_prim", "\x0a\x0b");
    stores.open("tnd_seco").store->clear();
    std::string code = elsewhere.file("code.txt");
    EXPECT_EQ(run({"export", code}), 1);
    EXPECT_NE(err.str().find("nothing was exported"), std::string::npos) << err.str();
    EXPECT_FALSE(std::filesystem::exists(code));
}

TEST_F(SaveCommandTest, BadCodesAndRecordsAreRefusedAndChangeNothing) {
    std::string good = SaveCode::encode(opened());
    std::string altered = good;
    altered[20] = altered[20] == 'A' ? 'B' : 'A';
    const char* code = "the save code";
    const char* json = "the save record in JSON";
    const std::tuple<const char*, std::string, const char*> cases[] = {
        {"cut", good.substr(0, good.size() / 2), code},
        {"cut checksum", good.substr(0, good.size() - 3), code},
        {"altered", altered, code},
        {"empty", "", code},
        {"garbage", "hello world", code},
        {"not a record", SaveCode::encode(Value("text")), code},
        {"binary", std::string("TNDSAVE1:\0\xff\xfe:00000000", 21), code},
        {"not JSON", "{\"lv\": [1, 2,", json},
        {"JSON that is not an object", "[1, 2]", json},
        {"a text for the levels", "{\"lv\": \"high\"}", json},
        {"a level beyond 32 bits", "{\"lv\": [0, 4294967296]}", json},
        {"a fraction for a flag", "{\"ini\": 0.5}", json},
        {"bonus items that are no list", "{\"getBonus\": [[], 3]}", json},
        {"a number for the version", "{\"used_mfo_version_no_logx\": 1}", json},
    };
    auto before = snapshot();
    for (const auto& [name, content, what] : cases) {
        SCOPED_TRACE(name);
        elsewhere.write("bad.txt", content);
        EXPECT_EQ(run({"import", elsewhere.file("bad.txt")}), 1);
        EXPECT_NE(err.str().find(what), std::string::npos) << err.str();
        EXPECT_NE(err.str().find("nothing was changed"), std::string::npos) << err.str();
        EXPECT_TRUE(refusedInOneLine()) << err.str();
        EXPECT_EQ(snapshot(), before);
    }
    // Paths that are no readable plain file; a FIFO must not make it wait.
    std::filesystem::create_directory(elsewhere.file("folder"));
    ASSERT_EQ(::mkfifo(elsewhere.file("fifo").c_str(), 0644), 0);
    std::filesystem::resize_file(elsewhere.file("bad.txt"), (16u << 20) + 1);
    for (const char* name : {"missing.txt", "folder", "fifo", "bad.txt"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(run({"import", elsewhere.file(name)}), 1);
        EXPECT_TRUE(refusedInOneLine()) << err.str();
        EXPECT_EQ(snapshot(), before);
    }
}

TEST_F(SaveCommandTest, ImportTakesTheJsonThatDumpPrints) {
    ASSERT_EQ(run({"dump"}), 0) << err.str();
    nlohmann::json json = nlohmann::json::parse(out.str());
    json["lv"][3] = 57;
    json["lv"][4] = 5000;  // out of range: brought into shape like any loaded record
    json["timer"][2] = 1500;
    json["shoji_point"] = 7;
    json["douga_backTime"] = 1766490000123.0;
    json["getBonus"][7][2] = 1;
    json["nested"] = {{"a", {1.5, 2}}};
    elsewhere.write("edited.json", json.dump(2));
    ASSERT_EQ(run({"import", elsewhere.file("edited.json")}), 0) << err.str();

    Value now = opened();
    EXPECT_EQ(now.get("lv").kind(), Value::Kind::IntList);
    EXPECT_EQ(now.get("lv").intAt(3), 57);
    EXPECT_EQ(now.get("lv").intAt(4), 1000);
    EXPECT_EQ(now.get("timer").kind(), Value::Kind::DoubleList);
    EXPECT_EQ(now.get("timer").doubleAt(2), 1500.0);
    EXPECT_EQ(now.get("shoji_point"), Value(7.0));
    EXPECT_EQ(now.get("backTime"), Value(0.0));
    EXPECT_EQ(now.get("douga_backTime"), Value(1766490000123.0));
    EXPECT_EQ(now.get("lastAppData"), Value(1766490000));
    EXPECT_EQ(now.get("getBonus").at(7).intList(), (Value::IntList{0, 0, 1, 0, 0, 0}));
    EXPECT_EQ(now.get("nested").get("a"), Value(Value::DoubleList{1.5, 2.0}));
}

TEST_F(SaveCommandTest, ImportOverUnreadableCopiesKeepsThemAside) {
    std::string code = elsewhere.file("code.txt");
    ASSERT_EQ(run({"export", code}), 0) << err.str();
    data.write("tnd_prim", "\x0a\x0b");
    data.write("tnd_seco.kvs.sqlite", std::string(4096, 'x'));
    ASSERT_EQ(run({"import", code}), 0) << err.str();
    EXPECT_EQ(opened().get("shoji_point").asDouble(), 12345.5);
    int kept = 0;
    for (const std::string& name : data.entries()) {
        if (name.starts_with("tnd_prim.damaged-")) kept += data.read(name) == "\x0a\x0b";
        if (name.starts_with("tnd_seco.kvs.sqlite.damaged-")) kept += data.read(name) == std::string(4096, 'x');
    }
    EXPECT_EQ(kept, 2);
}

TEST_F(SaveCommandTest, DumpAndExportOnlyRead) {
    // A database without the store's table: reading it must not add one.
    ASSERT_TRUE(std::filesystem::remove(stores.pathOf("tnd_seco")));
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(stores.pathOf("tnd_seco").c_str(), &db), SQLITE_OK);
    sqlite3_exec(db, "CREATE TABLE other(x)", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    auto before = snapshot();
    std::vector<std::string> names = data.entries();
    ASSERT_EQ(run({"dump"}), 0) << err.str();
    ASSERT_EQ(run({"export", elsewhere.file("code.txt")}), 0) << err.str();
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(data.entries(), names);  // no lock file, no journal
}

TEST_F(SaveCommandTest, ExportNeverWritesOverTheGamesFilesOrWhatIsNoFile) {
    std::filesystem::create_symlink(data.file("tnd_master"), elsewhere.file("link"));
    std::filesystem::create_directory(elsewhere.file("folder"));
    ASSERT_EQ(::mkfifo(elsewhere.file("fifo").c_str(), 0644), 0);
    const std::string targets[] = {
        data.file("tnd_prim"), data.file("tnd_seco.kvs.sqlite"), data.file("tnd_new"), elsewhere.file("link"),
        elsewhere.file("folder"), elsewhere.file("fifo"), elsewhere.file("missing/code.txt"),
    };
    auto before = snapshot();
    for (const std::string& target : targets) {
        SCOPED_TRACE(target);
        EXPECT_EQ(run({"export", target}), 1);
        EXPECT_TRUE(refusedInOneLine()) << err.str();
        EXPECT_EQ(snapshot(), before);
    }
    EXPECT_TRUE(std::filesystem::is_fifo(elsewhere.file("fifo")));
    // Any other name in the data folder is the player's choice.
    EXPECT_EQ(run({"export", data.file("backup.txt")}), 0) << err.str();
}

TEST_F(SaveCommandTest, ExportAndImportRefuseWhileTheGameHoldsTheLock) {
    SaveLock game(data.path());
    ASSERT_TRUE(game.acquire());
    std::string code = elsewhere.file("code.txt");
    EXPECT_EQ(run({"export", code}), 1);
    EXPECT_NE(err.str().find(std::to_string(::getpid())), std::string::npos) << err.str();
    elsewhere.write("code.txt", SaveCode::encode(opened()));
    auto before = snapshot();
    EXPECT_EQ(run({"import", code}), 1);
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(run({"dump"}), 0);
    game.release();
    EXPECT_EQ(run({"export", code}), 0) << err.str();
}

TEST_F(SaveCommandTest, UsageErrors) {
    EXPECT_EQ(run({}), 2);
    EXPECT_EQ(run({"export"}), 2);
    EXPECT_EQ(run({"dump", "extra"}), 2);
    EXPECT_EQ(run({"remove"}), 2);
    EXPECT_NE(err.str().find("usage"), std::string::npos);
    EXPECT_EQ(runSaveCommand({"dump"}, elsewhere.file("nowhere"), out, err), 1);
    // A folder name the system cannot even look up is refused, not thrown.
    const std::string tooLong = elsewhere.file(std::string(5000, 'x'));
    EXPECT_EQ(runSaveCommand({"dump"}, tooLong, out, err), 1);
    EXPECT_EQ(runSaveCommand({"import", elsewhere.file("code.txt")}, tooLong, out, err), 1);
}

TEST(SaveLockTest, OnlyALiveHolderKeepsTheLock) {
    TempFolder folder;
    // Whatever the file says, a lock that nobody holds is free: the id of a
    // process long gone, of a live one (init: a reused id), or nothing.
    for (const char* content : {"999999999\n", "1\n", "", "junk"}) {
        SCOPED_TRACE(content);
        folder.write(SaveLock::kFileName, content);
        SaveLock lock(folder.path());
        ASSERT_TRUE(lock.acquire()) << lock.error();
        EXPECT_EQ(folder.read(SaveLock::kFileName), std::to_string(::getpid()) + "\n");
    }
    SaveLock first(folder.path());
    SaveLock second(folder.path());
    ASSERT_TRUE(first.acquire());
    EXPECT_FALSE(second.acquire());
    EXPECT_EQ(second.holder(), ::getpid());
    EXPECT_EQ(SaveLock::holderOf(folder.path()), ::getpid());
    first.release();
    EXPECT_EQ(SaveLock::holderOf(folder.path()), 0);
    EXPECT_TRUE(second.acquire());
    second.release();

    // A holder that dies releases it.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        SaveLock held(folder.path());
        char ok = held.acquire() ? 1 : 0;
        if (::write(ready[1], &ok, 1) != 1) ::_exit(2);
        ::pause();
        ::_exit(0);
    }
    char ok = 0;
    ASSERT_EQ(::read(ready[0], &ok, 1), 1);
    ASSERT_EQ(ok, 1);
    SaveLock waiting(folder.path());
    EXPECT_FALSE(waiting.acquire());
    EXPECT_EQ(waiting.holder(), child);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    EXPECT_TRUE(waiting.acquire()) << waiting.error();
    ::close(ready[0]);
    ::close(ready[1]);
}

TEST(SaveLockTest, AFullDiskStillLocksWithoutTheHoldersId) {
    TempFolder folder;
    // No file may grow: the id cannot be written, as on a full disk.
    struct rlimit old {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    const struct rlimit none {0, old.rlim_max};
    auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &none), 0);
    SaveLock first(folder.path());
    const bool locked = first.acquire();
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldSignal);
    ASSERT_TRUE(locked) << first.error();
    EXPECT_EQ(folder.read(SaveLock::kFileName), "");
    SaveLock second(folder.path());
    EXPECT_FALSE(second.acquire());
    EXPECT_EQ(second.holder(), 0);
    EXPECT_NE(second.error().find("another process holds the lock"), std::string::npos) << second.error();
}

TEST(SaveLockTest, ALockFileThatIsNoFileIsRefusedWithoutWaiting) {
    TempFolder folder;
    ASSERT_EQ(::mkfifo(folder.file(SaveLock::kFileName).c_str(), 0644), 0);
    SaveLock lock(folder.path());
    EXPECT_FALSE(lock.acquire());
    EXPECT_NE(lock.error().find("not a plain file"), std::string::npos) << lock.error();
    EXPECT_EQ(SaveLock::holderOf(folder.path()), 0);
}

}  // namespace
}  // namespace tnd::test

namespace tnd::test {
namespace {

TEST(SaveCodeTest, ReadsACodeMadeByOtherTools) {
    // Standard base64 and CRC-32 (zlib's) over the AMF3 bytes of {ini: 1}.
    ValueResult read = SaveCode::decode("  TNDSAVE1:CgsBB2luaQQBAQ==:5932de4e\r\n");
    ASSERT_TRUE(read.ok()) << read.status.message;
    Value expected = Value::emptyDict();
    expected["ini"] = Value(1);
    EXPECT_EQ(read.value, expected);
    EXPECT_EQ(SaveCode::encode(expected), "TNDSAVE1:CgsBB2luaQQBAQ==:5932de4e");
}

}  // namespace
}  // namespace tnd::test
