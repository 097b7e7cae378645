#include "engine/data/FolderStorage.h"

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>

#include <gtest/gtest.h>

#include "engine/data/Amf3.h"
#include "engine/data/FaultyFileSystem.h"
#include "engine/data/TempFolder.h"

namespace tnd {
namespace {

class FolderStorageTest : public ::testing::Test {
protected:
    test::TempFolder temp;
    FaultyFileSystem fs;
    FolderStorage storage{temp.path(), fs};

    Value record(int32_t counter) {
        Value v;
        v["savelastIterator"] = counter;
        v["lv"] = Value::IntList(19, counter);
        v["timer"] = Value::DoubleList(19, counter + 0.5);
        return v;
    }
    bool tempFileLeft() {
        auto names = temp.entries();
        return std::any_of(names.begin(), names.end(), [](const std::string& n) { return n.ends_with(".tmp"); });
    }
};

TEST_F(FolderStorageTest, ValuesAndIntegersRoundTrip) {
    ASSERT_TRUE(storage.writeValue("tnd_prim", record(3)).ok());
    ValueResult read = storage.readValue("tnd_prim");
    ASSERT_TRUE(read.ok()) << read.status.message;
    EXPECT_EQ(read.value, record(3));

    ASSERT_TRUE(storage.writeInt32BE("tnd_master", 1).ok());
    EXPECT_EQ(temp.read("tnd_master"), std::string("\0\0\0\1", 4));
    ASSERT_TRUE(storage.writeInt32BE("neg", -2).ok());
    EXPECT_EQ(storage.readInt32BE("neg").value, -2);
    EXPECT_EQ(storage.readInt32BE("tnd_master").value, 1);
    EXPECT_FALSE(tempFileLeft());
}

TEST_F(FolderStorageTest, FileFacts) {
    EXPECT_FALSE(storage.exists("tnd_prim"));
    EXPECT_FALSE(storage.modificationTime("tnd_prim"));
    EXPECT_FALSE(storage.fileSize("tnd_prim"));
    ASSERT_TRUE(storage.writeValue("tnd_prim", record(1)).ok());
    EXPECT_TRUE(storage.exists("tnd_prim"));
    double now = static_cast<double>(std::time(nullptr)) * 1000.0;
    EXPECT_NEAR(*storage.modificationTime("tnd_prim"), now, 60000.0);
    EXPECT_EQ(*storage.fileSize("tnd_prim"), Amf3::encode(record(1)).size());
    EXPECT_GT(storage.freeSpace().value_or(0), 0u);
    fs.reportedFreeSpace = 1234;
    EXPECT_EQ(storage.freeSpace().value_or(0), 1234u);

    EXPECT_TRUE(storage.remove("tnd_prim").ok());
    EXPECT_FALSE(storage.exists("tnd_prim"));
    EXPECT_TRUE(storage.remove("tnd_prim").ok());  // already gone
}

TEST_F(FolderStorageTest, BadContentIsTypedByCause) {
    temp.write("empty", "");
    temp.write("short", std::string("\x0D\x07\x00\x00", 4));
    temp.write("garbage", "\x08garbage");
    temp.write("twoBytes", "ab");
    EXPECT_EQ(storage.readValue("missing").status.error, DataError::NotFound);
    EXPECT_EQ(storage.readValue("empty").status.error, DataError::EndOfData);
    EXPECT_EQ(storage.readValue("short").status.error, DataError::EndOfData);
    EXPECT_EQ(storage.readValue("garbage").status.error, DataError::BadData);
    EXPECT_EQ(storage.readInt32BE("twoBytes").status.error, DataError::EndOfData);
    EXPECT_EQ(storage.readInt32BE("missing").status.error, DataError::NotFound);
    ValueResult r = storage.readValue("garbage");
    EXPECT_NE(r.status.message.find(temp.file("garbage")), std::string::npos) << r.status.message;
}

TEST_F(FolderStorageTest, NamesMustBePlainFileNames) {
    for (const char* name : {"", ".", "..", "../escape", "a/b"}) {
        EXPECT_EQ(storage.writeValue(name, Value(1)).error, DataError::BadData) << name;
        EXPECT_EQ(storage.readValue(name).status.error, DataError::BadData) << name;
        EXPECT_EQ(storage.remove(name).error, DataError::BadData) << name;
        EXPECT_FALSE(storage.exists(name)) << name;
    }
    EXPECT_TRUE(temp.entries().empty());
}

TEST_F(FolderStorageTest, EveryWriteFaultKeepsTheOldFile) {
    struct Fault {
        const char* what;
        void (*arm)(FaultyFileSystem&);
        DataError error;
    } faults[] = {
        {"open", [](FaultyFileSystem& f) { f.failOpen = true; }, DataError::Io},
        {"open for writing", [](FaultyFileSystem& f) { f.failOpenForWrite = true; }, DataError::Io},
        {"write", [](FaultyFileSystem& f) { f.failWrite = true; }, DataError::Io},
        {"fsync", [](FaultyFileSystem& f) { f.failFsync = true; }, DataError::Io},
        {"close", [](FaultyFileSystem& f) { f.failClose = true; }, DataError::CloseFailed},
        {"rename", [](FaultyFileSystem& f) { f.failRename = true; }, DataError::Io},
        {"disk full", [](FaultyFileSystem& f) { f.diskFullAfter = f.bytesWritten + 10; }, DataError::NoSpace},
    };
    for (const Fault& fault : faults) {
        FaultyFileSystem faulty;
        FolderStorage s(temp.path(), faulty);
        ASSERT_TRUE(s.writeValue("tnd_prim", record(1)).ok());
        ASSERT_TRUE(s.writeInt32BE("tnd_master", 1).ok());
        fault.arm(faulty);
        DataStatus valueWrite = s.writeValue("tnd_prim", record(2));
        DataStatus intWrite = s.writeInt32BE("tnd_master", 7);
        EXPECT_EQ(valueWrite.error, fault.error) << fault.what << ": " << valueWrite.message;
        EXPECT_EQ(intWrite.error, fault.error) << fault.what << ": " << intWrite.message;
        if (!faulty.failOpen) {
            EXPECT_EQ(s.readValue("tnd_prim").value, record(1)) << fault.what;  // still readable
        }
        FolderStorage clean(temp.path(), fs);
        EXPECT_EQ(clean.readValue("tnd_prim").value, record(1)) << fault.what;
        EXPECT_EQ(clean.readInt32BE("tnd_master").value, 1) << fault.what;
        EXPECT_FALSE(tempFileLeft()) << fault.what;
    }
}

TEST_F(FolderStorageTest, ShortWritesAreCompleted) {
    fs.shortWriteLimit = 3;
    ASSERT_TRUE(storage.writeValue("tnd_prim", record(5)).ok());
    fs.shortWriteLimit.reset();
    EXPECT_EQ(storage.readValue("tnd_prim").value, record(5));
}

TEST_F(FolderStorageTest, ReadFaultsAreReported) {
    ASSERT_TRUE(storage.writeValue("tnd_prim", record(4)).ok());
    fs.failRead = true;
    EXPECT_EQ(storage.readValue("tnd_prim").status.error, DataError::Io);
    fs.failRead = false;
    fs.failOpen = true;
    EXPECT_EQ(storage.readValue("tnd_prim").status.error, DataError::Io);
    fs.failOpen = false;
    fs.failClose = true;
    ValueResult r = storage.readValue("tnd_prim");
    EXPECT_EQ(r.status.error, DataError::CloseFailed);
    EXPECT_EQ(r.value, record(4));  // the content itself was read
}

// What stands in a file's place but is no plain file is refused at once:
// a FIFO never makes a read wait for a writer, a folder never takes a write.
TEST_F(FolderStorageTest, WhatIsNoPlainFileIsRefusedWithoutWaiting) {
    ASSERT_EQ(mkfifo(temp.file("tnd_prim").c_str(), 0600), 0);
    EXPECT_EQ(storage.readValue("tnd_prim").status.error, DataError::NotAFile);
    ASSERT_EQ(mkdir(temp.file("tnd_seco_file").c_str(), 0700), 0);
    EXPECT_EQ(storage.readValue("tnd_seco_file").status.error, DataError::NotAFile);
    DataStatus written = storage.writeValue("tnd_seco_file", record(1));
    EXPECT_EQ(written.error, DataError::NotAFile) << written.message;
    EXPECT_FALSE(tempFileLeft());

    // Bytes after the value make the file damaged, not a shorter value.
    std::vector<uint8_t> bytes = Amf3::encode(record(2));
    bytes.push_back(0);
    ASSERT_TRUE(storage.writeBytes("tnd_extra", bytes).ok());
    EXPECT_EQ(storage.readValue("tnd_extra").status.error, DataError::BadData);
}

TEST_F(FolderStorageTest, SetAsideKeepsTheItemUnderAFreshName) {
    ASSERT_TRUE(storage.writeValue("tnd_prim", record(3)).ok());
    NameResult first = storage.setAside("tnd_prim");
    ASSERT_TRUE(first.ok()) << first.status.message;
    EXPECT_TRUE(first.name.starts_with("tnd_prim.damaged-")) << first.name;
    EXPECT_FALSE(storage.exists("tnd_prim"));
    EXPECT_EQ(storage.readValue(first.name).value, record(3));

    // A second one in the same second never replaces the first.
    ASSERT_EQ(mkdir(temp.file("tnd_prim").c_str(), 0700), 0);
    NameResult second = storage.setAside("tnd_prim");
    ASSERT_TRUE(second.ok()) << second.status.message;
    EXPECT_NE(second.name, first.name);
    EXPECT_EQ(storage.readValue(first.name).value, record(3));
    EXPECT_TRUE(storage.writeValue("tnd_prim", record(4)).ok());

    EXPECT_FALSE(storage.setAside("missing").ok());
    EXPECT_FALSE(storage.setAside("../tnd_prim").ok());
}

TEST_F(FolderStorageTest, MissingFolderGivesErrors) {
    FolderStorage missing(temp.file("not/there"), fs);
    EXPECT_EQ(missing.readValue("tnd_prim").status.error, DataError::NotFound);
    EXPECT_EQ(missing.writeValue("tnd_prim", Value(1)).error, DataError::Io);
    EXPECT_FALSE(missing.exists("tnd_prim"));
}

// A writer killed at any moment leaves the old value or a new one, never a
// torn file. The child reports each finished write on a pipe; the parent
// kills it right after a report, so the kill lands inside the next write.
TEST_F(FolderStorageTest, KilledWriterLeavesAWholeFile) {
    auto big = [](int32_t n) {
        Value v;
        v["savelastIterator"] = n;
        v["filler"] = std::string(200000, static_cast<char>('a' + n % 26));
        return v;
    };
    ASSERT_TRUE(storage.writeValue("tnd_prim", big(0)).ok());
    int interrupted = 0;  // rounds whose kill caught a write half done
    for (int round = 0; round < 8; ++round) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            // Small writes stretch each file write over many calls, so that
            // the kill mostly lands inside one.
            FaultyFileSystem slow;
            slow.shortWriteLimit = 1024;
            FolderStorage own(temp.path(), slow);
            const std::vector<uint8_t> encoded[2] = {Amf3::encode(big(1)), Amf3::encode(big(2))};
            for (int n = 0;; ++n) {
                if (!own.writeBytes("tnd_prim", encoded[n % 2]).ok()) _exit(1);
                char done = 1;
                if (write(fds[1], &done, 1) != 1) _exit(1);
            }
        }
        close(fds[1]);
        char done = 0;
        for (int i = 0; i <= round % 3; ++i) ASSERT_EQ(read(fds[0], &done, 1), 1);
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        close(fds[0]);
        if (tempFileLeft()) ++interrupted;
        ValueResult r = storage.readValue("tnd_prim");
        ASSERT_TRUE(r.ok()) << "round " << round << ": " << r.status.message;
        int32_t n = r.value.get("savelastIterator").asInt(-1);
        EXPECT_EQ(r.value, big(n)) << "round " << round;
    }
    EXPECT_GT(interrupted, 0) << "no kill landed inside a write";
    // A later write cleans up whatever the killed writer left.
    ASSERT_TRUE(storage.writeValue("tnd_prim", big(0)).ok());
    EXPECT_FALSE(tempFileLeft());
}

}  // namespace
}  // namespace tnd
