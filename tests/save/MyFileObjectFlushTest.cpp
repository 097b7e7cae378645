#include <sqlite3.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "engine/data/SqliteKeyValueStores.h"
#include "save/FakeRootHost.h"
#include "save/SaveFixture.h"

namespace tnd::test {
namespace {

class MyFileObjectFlush : public SaveFixture {
protected:
    // A store that follows the root's lifecycle, with copies at counter 10.
    MyFileObject* openWithRoot() {
        writeCopies(10, 10);
        MyFileObject::setRootHost(&host);
        return open();
    }
    // The stores leave the root's lifecycle and display before the root goes.
    ~MyFileObjectFlush() override { restart(); }
    FakeRootHost host;
};

TEST_F(MyFileObjectFlush, TargetFollowsTheLifecycleState) {
    MyFileObject* so = openWithRoot();
    EXPECT_EQ(host.events.listenerCount(LifecycleEvent::Deactivate), 2u);

    // Active: the primary.
    ASSERT_TRUE(so->flush());
    EXPECT_EQ(primary().get("savelastIterator").asInt(), 11);
    EXPECT_EQ(so->LAST_WRITE_NO(), 1);

    // Deactivation under way (a normal handler flushes): the secondary.
    bool duringDeactivate = false;
    Subscription flushing = host.events.add(LifecycleEvent::Deactivate, [&] { duringDeactivate = so->flush(); });
    host.events.raise(LifecycleEvent::Deactivate);
    EXPECT_TRUE(duringDeactivate);
    EXPECT_EQ(so->activationFlg(), 2);
    EXPECT_EQ(secondary().get("savelastIterator").asInt(), 12);
    EXPECT_EQ(primary().get("savelastIterator").asInt(), 11);
    EXPECT_EQ(so->LAST_WRITE_NO(), 2);

    // Exiting while deactivated: the secondary.
    host.events.raise(LifecycleEvent::Exiting);
    ASSERT_TRUE(so->flush());
    EXPECT_EQ(secondary().get("savelastIterator").asInt(), 13);

    // Active again: the primary.
    host.events.raise(LifecycleEvent::Activate);
    EXPECT_EQ(so->activationFlg(), 0);
    ASSERT_TRUE(so->flush());
    EXPECT_EQ(primary().get("savelastIterator").asInt(), 14);
    EXPECT_EQ(so->IGNORE_FLG(), 0);
}

TEST_F(MyFileObjectFlush, DeactivatedWithoutExitWritesNothingAndPinsTheLastCopy) {
    MyFileObject* so = openWithRoot();
    ASSERT_TRUE(so->flush());
    host.events.raise(LifecycleEvent::Deactivate);
    EXPECT_FALSE(so->flush());
    EXPECT_EQ(so->IGNORE_FLG(), 1);
    EXPECT_EQ(so->LAST_WRITE_NO(), 1);
    EXPECT_EQ(primary().get("savelastIterator").asInt(), 11);
    // Pinned to the primary, even while deactivated.
    EXPECT_TRUE(so->flush());
    EXPECT_EQ(primary().get("savelastIterator").asInt(), 13);
}

TEST_F(MyFileObjectFlush, FailedWriteKeepsEveryLaterFlushOnTheSameCopy) {
    struct Fault {
        const char* name;
        std::function<void(FaultyFileSystem&)> on;
    };
    const Fault faults[] = {
        {"write", [](FaultyFileSystem& f) { f.failWrite = true; }},
        {"open", [](FaultyFileSystem& f) { f.failOpenForWrite = true; }},
        {"short writes, full disk", [](FaultyFileSystem& f) {
             f.shortWriteLimit = 3;
             f.diskFullAfter = f.bytesWritten + 5;
         }},
        {"rename", [](FaultyFileSystem& f) { f.failRename = true; }},
    };
    for (const Fault& fault : faults) {
        SCOPED_TRACE(fault.name);
        restart();
        fs = FaultyFileSystem();
        MyFileObject* so = openWithRoot();
        so->data["ini"] = Value(1);
        fault.on(fs);
        EXPECT_FALSE(so->flush());
        EXPECT_EQ(so->IGNORE_FLG(), 1);
        EXPECT_EQ(so->primErrorFlg(), ERROR_TYPE_WRITE_Error);
        EXPECT_EQ(primary(), recordWith(10, "prim"));  // the old file is whole
        EXPECT_TRUE(MyFileObject::LESS_MEMORY_FLG());

        // Deactivation would choose the secondary; the pin keeps the primary.
        host.events.raise(LifecycleEvent::Deactivate);
        EXPECT_FALSE(so->flush());
        EXPECT_EQ(secondary(), recordWith(10, "seco"));
        fs = FaultyFileSystem();
        EXPECT_TRUE(so->flush());
        EXPECT_FALSE(MyFileObject::LESS_MEMORY_FLG());
        EXPECT_EQ(primary().get("savelastIterator").asInt(), 13);
        EXPECT_EQ(secondary(), recordWith(10, "seco"));
        host.events.raise(LifecycleEvent::Activate);
    }
}

TEST_F(MyFileObjectFlush, FailedSecondaryWritePinsTheSecondary) {
    const FlushResult answers[] = {FlushResult::Pending, FlushResult::Error};
    for (FlushResult answer : answers) {
        restart();
        MyFileObject* so = openWithRoot();
        Subscription flushing = host.events.add(LifecycleEvent::Deactivate, [&] {
            kv.nextFlush = answer;
            EXPECT_FALSE(so->flush());
        });
        host.events.raise(LifecycleEvent::Deactivate);
        EXPECT_EQ(so->IGNORE_FLG(), 2);
        // A busy database is no failure of the storage; an error is, until a write works.
        EXPECT_EQ(MyFileObject::LESS_MEMORY_FLG(), answer == FlushResult::Error);
        host.events.raise(LifecycleEvent::Activate);
        kv.nextFlush = FlushResult::Written;
        EXPECT_TRUE(so->flush());
        EXPECT_FALSE(MyFileObject::LESS_MEMORY_FLG());
        EXPECT_EQ(secondary().get("savelastIterator").asInt(), 12);
        EXPECT_EQ(primary(), recordWith(10, "prim"));
        MyFileObject::setRootHost(nullptr);
        flushing.reset();
    }
}

TEST_F(MyFileObjectFlush, CounterStopsAtTheTopSoTheNewestCopyStillWins) {
    writeCopies(INT32_MAX - 1, 5);
    MyFileObject* so = open();
    for (int32_t shoji = 1; shoji <= 2; ++shoji) {
        so->data["shoji_point"] = Value(shoji * 1.0);
        ASSERT_TRUE(so->flush());
        EXPECT_EQ(primary().get("savelastIterator").asInt(), INT32_MAX);
    }
    restart();
    EXPECT_EQ(open()->data.get("shoji_point").asDouble(), 2.0);
}

// The verbose line is the acknowledgement a crash trial trusts: it names the
// counter that storage holds, and a refused flush prints none.
TEST_F(MyFileObjectFlush, VerboseLineAcknowledgesOnlyWrittenFlushes) {
    Log::setVerbose(true);
    writeCopies(10, 10);
    MyFileObject* so = open();
    ASSERT_TRUE(so->flush());
    EXPECT_EQ(loggedWith("tnd: saved, counter 11 in the primary"), 1u);
    fs.failRename = true;
    EXPECT_FALSE(so->flush());
    fs.failRename = false;
    EXPECT_EQ(loggedWith(": saved, counter"), 1u);
    ASSERT_TRUE(so->flush());
    EXPECT_EQ(loggedWith("tnd: saved, counter 13 in the primary"), 1u);
    EXPECT_EQ(primary().get("savelastIterator").asInt(), 13);
    Log::setVerbose(false);
}

TEST_F(MyFileObjectFlush, FailingCloseRefusesOnlyThatFlush) {
    MyFileObject* so = open();
    ASSERT_TRUE(so->flush());
    fs.failClose = true;
    EXPECT_FALSE(so->flush());
    EXPECT_TRUE(MyFileObject::LESS_MEMORY_FLG());
    fs.failClose = false;
    EXPECT_TRUE(so->flush());
    EXPECT_FALSE(MyFileObject::LESS_MEMORY_FLG());
    EXPECT_EQ(loggedWith("cannot save ("), 1u);
    EXPECT_EQ(loggedWith("saving works again"), 1u);

    // A store opened later in the run is a store like any other.
    MyFileObject* other = MyFileObject::getLocal("other");
    EXPECT_TRUE(storage.exists("other_master"));
    EXPECT_TRUE(other->flush());
}

TEST_F(MyFileObjectFlush, FailingSecondaryNeverStopsThePrimary) {
    // Far apart counters make the open write the secondary.
    struct Fault {
        const char* name;
        std::function<void(FakeKeyValueStores&)> on;
        int32_t status;  // an unopenable secondary cannot be read either
    };
    const Fault faults[] = {
        {"open fails", [](FakeKeyValueStores& f) { f.failOpen = true; }, MyFileObject::READ_PRIM_ONLY},
        {"flush fails", [](FakeKeyValueStores& f) { f.nextFlush = FlushResult::Error; }, MyFileObject::READ_SUCCESS},
        {"busy", [](FakeKeyValueStores& f) { f.nextFlush = FlushResult::Pending; }, MyFileObject::READ_SUCCESS},
    };
    for (const Fault& fault : faults) {
        SCOPED_TRACE(fault.name);
        restart();
        kv = FakeKeyValueStores();
        writeCopies(20, 2);
        fault.on(kv);
        MyFileObject* so = open();
        EXPECT_EQ(so->FILE_STATUS(), fault.status);
        EXPECT_EQ(so->secoErrorFlg(), ERROR_TYPE_WRITE_Error);
        EXPECT_FALSE(MyFileObject::LESS_MEMORY_FLG());
        ASSERT_TRUE(so->flush());
        EXPECT_EQ(primary().get("savelastIterator").asInt(), 21);

        // Once the secondary works again, the next flush makes it again.
        kv.failOpen = false;
        kv.nextFlush = FlushResult::Written;
        ASSERT_TRUE(so->flush());
        EXPECT_EQ(secondary().get("savelastIterator").asInt(), 22);
        EXPECT_EQ(so->secoErrorFlg(), ERROR_TYPE_NONE);
    }
}

TEST_F(MyFileObjectFlush, DamagedSecondaryDatabaseIsKeptAsideAndMadeAgain) {
    SqliteKeyValueStores sqlite(folder.path());
    const std::string db = "tnd_seco.kvs.sqlite";
    struct Case {
        const char* name;
        std::function<void()> damage;
    };
    const Case cases[] = {
        {"garbage", [&] { folder.write(db, std::string(4096, '\x5a')); }},
        {"a folder", [&] { std::filesystem::create_directory(folder.file(db)); }},
        {"a FIFO", [&] { ASSERT_EQ(::mkfifo(folder.file(db).c_str(), 0644), 0); }},
        {"a table of another shape", [&] {
             sqlite3* handle = nullptr;
             ASSERT_EQ(sqlite3_open(folder.file(db).c_str(), &handle), SQLITE_OK);
             sqlite3_exec(handle, "CREATE TABLE entries(key TEXT PRIMARY KEY, other BLOB)", nullptr, nullptr, nullptr);
             sqlite3_close(handle);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        std::filesystem::remove_all(folder.file(db));
        for (const std::string& name : filesStarting(db + ".damaged-")) std::filesystem::remove_all(folder.file(name));
        ASSERT_TRUE(storage.writeInt32BE("tnd_master", 1).ok());
        ASSERT_TRUE(storage.writeValue("tnd_prim", recordWith(6, "prim")).ok());
        c.damage();
        MyFileObject::useStorage(&storage, &sqlite);
        MyFileObject* so = open();
        EXPECT_EQ(so->FILE_STATUS(), MyFileObject::READ_PRIM_ONLY);
        EXPECT_EQ(so->data.get("from").text(), "prim");
        EXPECT_EQ(so->secoErrorFlg(), ERROR_TYPE_NONE);
        EXPECT_FALSE(MyFileObject::LESS_MEMORY_FLG());
        EXPECT_EQ(filesStarting(db + ".damaged-").size(), 1u);
        EXPECT_EQ(loggedWith("the secondary could not be read"), 1u);
        EXPECT_TRUE(so->flush());
        logged.clear();

        // The second copy exists again.
        restart();
        EXPECT_EQ(open()->FILE_STATUS(), MyFileObject::READ_SUCCESS);
    }
}

TEST_F(MyFileObjectFlush, UnwritableFolderRefusesFlushesUntilItIsWritable) {
    fs.failOpenForWrite = true;
    MyFileObject* so = open();
    EXPECT_EQ(so->FILE_STATUS(), MyFileObject::READ_INITIALIZE);
    EXPECT_FALSE(so->DENY_FLG());
    EXPECT_TRUE(MyFileObject::ERROR_FLG());
    EXPECT_EQ(so->data.get("savelastIterator").asInt(), 1);
    so->data["ini"] = Value(1);
    EXPECT_FALSE(so->flush());
    EXPECT_TRUE(folder.entries().empty());

    fs.failOpenForWrite = false;
    EXPECT_TRUE(so->flush());
    EXPECT_TRUE(storage.exists("tnd_master"));
    restart();
    EXPECT_EQ(open()->data.get("ini").asInt(), 1);
}

TEST_F(MyFileObjectFlush, ClosedStoreOnlyWarns) {
    MyFileObject* so = open();
    so->data["ini"] = Value(1);
    ASSERT_TRUE(so->flush());
    MyFileObject::close("tnd");
    Value stored = primary();
    logged.clear();
    EXPECT_FALSE(so->flush());
    so->clear();
    so->primaryDelete();
    so->masterDelete();
    so->secondaryDelete();
    EXPECT_EQ(so->size(), 0u);
    EXPECT_FALSE(so->isExist());
    ASSERT_EQ(logged.size(), 7u);
    EXPECT_EQ(logged[0],
              "★警告対象★：tnd：クローズ宣言をしたものへアクセスしています\u3000"
              "再度getLocalをするまで処理は全て無効化されます");
    EXPECT_EQ(primary(), stored);
    EXPECT_TRUE(storage.exists("tnd_master"));
    EXPECT_TRUE(so->CLOSED_FLG());

    MyFileObject* again = open();
    EXPECT_NE(again, so);
    EXPECT_EQ(again->data.get("ini").asInt(), 1);
    EXPECT_TRUE(again->flush());
}

TEST_F(MyFileObjectFlush, LifecycleIsFollowedOnlyWhenTheRootIsKnownAtOpen) {
    MyFileObject* before = open();
    MyFileObject::setRootHost(&host);
    host.events.raise(LifecycleEvent::Deactivate);
    EXPECT_EQ(before->activationFlg(), 0);
    EXPECT_TRUE(before->flush());

    MyFileObject* after = MyFileObject::getLocal("second");
    EXPECT_EQ(host.events.listenerCount(LifecycleEvent::Exiting), 1u);
    host.events.raise(LifecycleEvent::Exiting);
    EXPECT_EQ(after->exitFlg(), 1);
    MyFileObject::close("second");
    EXPECT_EQ(host.events.listenerCount(LifecycleEvent::Exiting), 0u);
    EXPECT_EQ(host.events.listenerCount(LifecycleEvent::Deactivate), 0u);
}

TEST_F(MyFileObjectFlush, ClearAndDeletes) {
    writeCopies(30, 30);
    MyFileObject* so = open();
    so->clear();
    EXPECT_EQ(so->data.size(), 1u);
    EXPECT_EQ(primary().get("savelastIterator").asInt(), 1);
    EXPECT_EQ(secondary().get("savelastIterator").asInt(), 1);
    EXPECT_EQ(so->loaded_iterator(), 30);  // the counter is left as it was
    EXPECT_EQ(so->size(), storage.fileSize("tnd_prim").value());

    so->masterDelete();
    so->primaryDelete();
    so->secondaryDelete();
    EXPECT_FALSE(storage.exists("tnd_master"));
    EXPECT_FALSE(storage.exists("tnd_prim"));
    EXPECT_EQ(secondary().size(), 0u);
}

}  // namespace
}  // namespace tnd::test
