#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/data/FolderStorage.h"
#include "engine/data/PosixFileSystem.h"
#include "engine/data/SqliteKeyValueStores.h"
#include "engine/data/TempFolder.h"
#include "save/MyFileObject.h"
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
    // Everything in the folder, to check that a command changed nothing.
    std::map<std::string, std::string> snapshot() {
        std::map<std::string, std::string> files;
        for (const std::string& name : data.entries()) files[name] = data.read(name);
        return files;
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

TEST_F(SaveCommandTest, BadCodesAreRefusedAndChangeNothing) {
    std::string good = SaveCode::encode(opened());
    std::string altered = good;
    altered[20] = altered[20] == 'A' ? 'B' : 'A';
    const std::pair<const char*, std::string> cases[] = {
        {"cut", good.substr(0, good.size() / 2)},
        {"cut checksum", good.substr(0, good.size() - 3)},
        {"altered", altered},
        {"empty", ""},
        {"garbage", "hello world"},
        {"not a record", SaveCode::encode(Value("text"))},
        {"binary", std::string("TNDSAVE1:\0\xff\xfe:00000000", 21)},
    };
    auto before = snapshot();
    for (const auto& [name, content] : cases) {
        SCOPED_TRACE(name);
        elsewhere.write("bad.txt", content);
        EXPECT_EQ(run({"import", elsewhere.file("bad.txt")}), 1);
        EXPECT_NE(err.str().find("nothing was changed"), std::string::npos) << err.str();
        EXPECT_EQ(snapshot(), before);
    }
    EXPECT_EQ(run({"import", elsewhere.file("missing.txt")}), 1);
    EXPECT_EQ(snapshot(), before);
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
    EXPECT_FALSE(storage.exists(SaveLock::kFileName));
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

TEST(SaveLockTest, StaleLockIsTakenOverAndALiveOneIsNot) {
    TempFolder folder;
    const std::pair<const char*, bool> cases[] = {
        {"999999999\n", true},  // no such process
        {"", true},             // never finished writing
        {"junk", true},
        {"1\n", false},         // a live process (init)
    };
    for (const auto& [content, taken] : cases) {
        SCOPED_TRACE(content);
        folder.write(SaveLock::kFileName, content);
        SaveLock lock(folder.path());
        EXPECT_EQ(lock.acquire(), taken);
        if (taken) {
            EXPECT_EQ(folder.read(SaveLock::kFileName), std::to_string(::getpid()) + "\n");
        } else {
            EXPECT_EQ(lock.holder(), 1);
        }
    }
    std::remove(folder.file(SaveLock::kFileName).c_str());
    SaveLock first(folder.path());
    SaveLock second(folder.path());
    ASSERT_TRUE(first.acquire());
    EXPECT_FALSE(second.acquire());
    first.release();
    EXPECT_TRUE(second.acquire());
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
