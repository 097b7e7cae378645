#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <random>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/data/FolderStorage.h"
#include "engine/data/PosixFileSystem.h"
#include "engine/data/SqliteKeyValueStores.h"
#include "engine/data/TempFolder.h"
#include "save/MyFileObject.h"
#include "save/SaveChecksum.h"
#include "save/SaveCode.h"
#include "save/SaveCommand.h"
#include "save/SaveRecord.h"

namespace tnd::test {
namespace {

// Kill -9 at random moments of the three things that write the save data:
// flushes, `save import` and the start-up (an open that rewrites a copy).
// After every kill both copies must be whole and fit their checksums, and
// the counter must be no older than the last write the child saw succeed.
// TND_CRASH_KILLS sets the number of kills (200 unless set).
class SaveCrash : public ::testing::Test {
protected:
    SaveCrash() : storage(folder.path(), fs), stores(folder.path()) {}

    // The work of one child, reporting each counter it saw written.
    using Work = std::function<void(const std::function<void(int32_t)>& acknowledge)>;

    void useStore() {
        MyFileObject::resetProcess();
        MyFileObject::useStorage(&storage, &stores);
    }
    MyFileObject* store() { return MyFileObject::getLocal("tnd"); }
    int32_t storedCounter() { return MyFileObject::openReadOnly("tnd", storage, stores)->loaded_iterator(); }

    [[noreturn]] void flushForever(const std::function<void(int32_t)>& acknowledge) {
        useStore();
        MyFileObject* so = store();
        for (int32_t i = 0;; ++i) {
            so->data["shoji_point"] = Value(i * 1.5);
            so->data["lv"].intList()[1 + i % 18] = 1 + i % 1000;
            if (so->flush()) acknowledge(so->loaded_iterator());
        }
    }
    [[noreturn]] void importForever(const std::function<void(int32_t)>& acknowledge) {
        std::ostringstream quiet;
        for (;;)
            if (runSaveCommand({"import", codeFile}, folder.path(), quiet, quiet) == 0) acknowledge(storedCounter());
    }
    [[noreturn]] void startForever(const std::function<void(int32_t)>& acknowledge) {
        for (;;) {
            useStore();
            acknowledge(store()->loaded_iterator());  // its copies are whole, or it would not have opened so
        }
    }

    // Puts the secondary far behind (whole and stamped), so that the next
    // start-up rewrites it.
    void secondaryFarBehind() {
        KeyValueStoreOpen seco = stores.open("tnd_seco");
        ASSERT_TRUE(seco.ok()) << seco.status.message;
        seco.store->data()["savelastIterator"] = Value(-100);
        SaveChecksum::stamp(seco.store->data());
        ASSERT_EQ(seco.store->flush(), FlushResult::Written);
    }

    // Microseconds one cycle of work takes here, measured in this process.
    double cycleMicros(const std::function<void()>& cycle) {
        auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < 3; ++i) cycle();
        return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() / 3;
    }

    TempFolder folder;
    PosixFileSystem fs;
    FolderStorage storage;
    SqliteKeyValueStores stores;
    std::string codeFile;
};

// The last counter reported down the pipe before the child died.
int32_t lastReported(int fd, int32_t previous) {
    int32_t counter = 0;
    int32_t last = previous;
    while (::read(fd, &counter, sizeof counter) == sizeof counter) last = counter;
    return last;
}

TEST_F(SaveCrash, KillsLeaveWholeCopiesAndNoOlderCounter) {
    const char* wanted = std::getenv("TND_CRASH_KILLS");
    const int kills = wanted ? std::max(1, std::atoi(wanted)) : 200;

    // An installed game, and a save code of it to import.
    useStore();
    SaveRecord::seed(store()->data);
    ASSERT_TRUE(store()->flush());
    codeFile = folder.path() + "code.txt";
    folder.write("code.txt", SaveCode::encode(store()->data));
    MyFileObject::resetProcess();

    // Delays up to a few cycles of each kind of work, as this disk is.
    double flushMicros = cycleMicros([&] {
        useStore();
        store()->flush();
    });
    std::ostringstream quiet;
    double importMicros = cycleMicros([&] { runSaveCommand({"import", codeFile}, folder.path(), quiet, quiet); });
    double startMicros = cycleMicros([&] {
        secondaryFarBehind();
        useStore();
        store();
    });
    MyFileObject::resetProcess();

    struct Kind {
        const char* name;
        Work work;
        double micros;
        int kills = 0;
    };
    Kind kinds[] = {
        {"flush", [&](const auto& ack) { flushForever(ack); }, flushMicros},
        {"import", [&](const auto& ack) { importForever(ack); }, importMicros},
        {"start-up", [&](const auto& ack) { startForever(ack); }, startMicros},
    };
    std::mt19937 random(20261223);
    int32_t done = storedCounter();
    int torn = 0, older = 0, acknowledged = 0;
    for (int kill = 0; kill < kills; ++kill) {
        Kind& kind = kinds[kill % 3];
        if (&kind == &kinds[2]) secondaryFarBehind();
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeFds[0]);
            int report = pipeFds[1];
            kind.work([report](int32_t counter) {
                if (::write(report, &counter, sizeof counter) != sizeof counter) ::_exit(2);
            });
        }
        ::close(pipeFds[1]);
        std::uniform_int_distribution<int> delay(0, static_cast<int>(3 * kind.micros) + 1000);
        ::usleep(static_cast<useconds_t>(delay(random)));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        int32_t before = done;
        done = lastReported(pipeFds[0], done);
        acknowledged += done != before;
        ::close(pipeFds[0]);
        ++kind.kills;

        // Both copies whole and fitting their checksums: a read-only open
        // reads both.
        std::shared_ptr<MyFileObject> so = MyFileObject::openReadOnly("tnd", storage, stores);
        if (so->FILE_STATUS() != MyFileObject::READ_SUCCESS) ++torn;
        if (so->loaded_iterator() < done) ++older;
        ASSERT_EQ(torn + older, 0) << "after kill " << kill << " (" << kind.name << "), status " << so->FILE_STATUS()
                                   << ", counter " << so->loaded_iterator() << " < " << done;
    }
    MyFileObject::resetProcess();
    std::printf("%d kills (%d flush, %d import, %d start-up): %d torn, %d older than acknowledged; "
                "%d kills came after new acknowledged writes, last counter %d\n",
                kills, kinds[0].kills, kinds[1].kills, kinds[2].kills, torn, older, acknowledged, done);
    EXPECT_GT(acknowledged, kills / 10);  // the children made progress between kills
}

}  // namespace
}  // namespace tnd::test
