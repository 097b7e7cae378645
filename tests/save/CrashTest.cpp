#include <gtest/gtest.h>

#include <csignal>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/data/FolderStorage.h"
#include "engine/data/PosixFileSystem.h"
#include "engine/data/SqliteKeyValueStores.h"
#include "engine/data/TempFolder.h"
#include "save/MyFileObject.h"
#include "save/SaveRecord.h"

namespace tnd::test {
namespace {

// Flushes the store in a loop and reports each completed flush's counter
// down the pipe, until it is killed.
[[noreturn]] void flushForever(AppStorage& storage, KeyValueStores& stores, int report) {
    MyFileObject::resetProcess();
    MyFileObject::useStorage(&storage, &stores);
    MyFileObject* so = MyFileObject::getLocal("tnd");
    if (so->data.get("ini").asInt() == 0) SaveRecord::seed(so->data);
    for (int32_t i = 0;; ++i) {
        so->data["shoji_point"] = Value(i * 1.5);
        so->data["lv"].intList()[1 + i % 18] = i % 1000;
        if (!so->flush()) continue;
        int32_t counter = so->loaded_iterator();
        if (::write(report, &counter, sizeof counter) != sizeof counter) ::_exit(2);
    }
}

// The last counter the child reported before it died (0 if none).
int32_t lastReported(int fd, int32_t previous) {
    int32_t counter = 0;
    int32_t last = previous;
    while (::read(fd, &counter, sizeof counter) == sizeof counter) last = counter;
    return last;
}

TEST(SaveCrash, KilledFlushLeavesTheLastCompletedFlushAndNoTornCopy) {
    TempFolder folder;
    PosixFileSystem fs;
    FolderStorage storage(folder.path(), fs);
    SqliteKeyValueStores stores(folder.path());
    std::mt19937 random(20261223);
    std::uniform_int_distribution<int> delayMicros(0, 6000);

    // An installed game: both copies and the marker exist before the first kill.
    MyFileObject::resetProcess();
    MyFileObject::useStorage(&storage, &stores);
    SaveRecord::seed(MyFileObject::getLocal("tnd")->data);
    ASSERT_TRUE(MyFileObject::getLocal("tnd")->flush());
    MyFileObject::resetProcess();
    MyFileObject::useStorage(nullptr, nullptr);

    int32_t done = 1;
    int kills = 0;
    for (; kills < 200; ++kills) {
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeFds[0]);
            flushForever(storage, stores, pipeFds[1]);
        }
        ::close(pipeFds[1]);
        ::usleep(delayMicros(random));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        done = lastReported(pipeFds[0], done);
        ::close(pipeFds[0]);

        ASSERT_TRUE(storage.readValue("tnd_prim").ok()) << "torn primary after kill " << kills;
        KeyValueStoreOpen seco = stores.open("tnd_seco");
        ASSERT_TRUE(seco.ok()) << seco.status.message;
        ASSERT_GE(seco.store->size(), 1u);
        seco.store.reset();
        std::shared_ptr<MyFileObject> so = MyFileObject::openReadOnly("tnd", storage, stores);
        ASSERT_EQ(so->FILE_STATUS(), MyFileObject::READ_SUCCESS) << "after kill " << kills;
        ASSERT_GE(so->loaded_iterator(), done) << "after kill " << kills;
    }
    MyFileObject::resetProcess();
    EXPECT_EQ(kills, 200);
    EXPECT_GT(done, 10);  // the children made progress between kills
}

}  // namespace
}  // namespace tnd::test
