/*
 * Checks when the storage notice comes up on the root's layer, when it stays away, and what the
 * log gets. The tests cause damaged copies or failing writes through the fixture's fakes, open or
 * flush the store, then compare noticeShowing() with the art on top of the layer. A notice needs a
 * root host, so a cause met before setRootHost() waits for that call. Pressing OK closes the
 * notice and lets a waiting one follow.
 */
#include "engine/art/ArtParts.h"
#include "engine/display/MovieClip.h"
#include "engine/display/PointerEvent.h"
#include "save/FakeRootHost.h"
#include "save/SaveFixture.h"
#include "save/StorageNotice.h"

namespace tnd::test {
namespace {

class StorageNoticeTest : public SaveFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(host.artProblems.empty()) << host.artProblems.format();
        host.root.addChild(std::make_shared<Sprite>());  // something already on the layer
    }
    // This body runs before the member host is destroyed, so restart() comes while the root given
    // to setRootHost() still exists.
    ~StorageNoticeTest() override { restart(); }

    // The notice's art on top of the layer, or null.
    MovieClip* noticeOnTop() {
        // SetUp() leaves one sprite on the layer, so a notice can only be the second child or a
        // later one.
        if (host.root.numChildren() < 2) return nullptr;
        return host.root.getChildAt(host.root.numChildren() - 1)->asMovieClip();
    }
    void pressOk() {
        MovieClip* art = noticeOnTop();
        // A failure here leaves pressOk() only; the calling test runs on to its next check.
        ASSERT_NE(art, nullptr);
        PointerEvent up(PointerEvent::UP, 0, 0, 0, 0, 0, false);
        findPart(*art, "ok_btn").dispatchEvent(up);
    }
    FakeRootHost host;
};

TEST_F(StorageNoticeTest, UnreadableCopiesAreToldOnceTheRootIsKnown) {
    writeCopies(7, 7);
    folder.write("tnd_prim", "\x0a\x0b");
    kv.damaged.insert("tnd_seco");
    MyFileObject* so = open();  // before the root, as the game opens its store
    EXPECT_EQ(so->FILE_STATUS(), MyFileObject::READ_FAILURE);
    EXPECT_EQ(MyFileObject::noticeShowing(), 0);

    MyFileObject::setRootHost(&host);
    ASSERT_NE(noticeOnTop(), nullptr);
    EXPECT_EQ(noticeOnTop()->currentFrame(), StorageNotice::Damaged);
    EXPECT_EQ(MyFileObject::noticeShowing(), StorageNotice::Damaged);
    EXPECT_TRUE(so->flush());  // nothing is refused while it is up
    pressOk();
    EXPECT_EQ(host.root.numChildren(), 1);
    EXPECT_EQ(MyFileObject::noticeShowing(), 0);

    // Once per run.
    MyFileObject::close("tnd");
    ASSERT_TRUE(storage.writeInt32BE("next_master", 1).ok());
    MyFileObject::getLocal("next");
    EXPECT_EQ(MyFileObject::noticeShowing(), 0);
}

TEST_F(StorageNoticeTest, FailingSavesAreToldOnceUntilSavingWorksAgain) {
    MyFileObject::setRootHost(&host);
    MyFileObject* so = open();
    fs.failOpenForWrite = true;
    EXPECT_FALSE(so->flush());
    EXPECT_EQ(MyFileObject::noticeShowing(), StorageNotice::CannotSave);
    EXPECT_EQ(noticeOnTop()->currentFrame(), StorageNotice::CannotSave);
    EXPECT_TRUE(MyFileObject::LESS_MEMORY_FLG());
    pressOk();
    // The write fault is still set, so this is the same cause going on: no second notice, and the
    // log count below stays at 1 after two failed flushes.
    EXPECT_FALSE(so->flush());
    EXPECT_EQ(MyFileObject::noticeShowing(), 0);
    EXPECT_EQ(loggedWith("cannot save ("), 1u);

    fs.failOpenForWrite = false;
    EXPECT_TRUE(so->flush());
    EXPECT_FALSE(MyFileObject::LESS_MEMORY_FLG());
    EXPECT_EQ(loggedWith("saving works again"), 1u);

    // A new failure is a new cause: told again.
    fs.diskFullAfter = fs.bytesWritten;
    // The limit now equals the bytes already written, which leaves this flush no room.
    EXPECT_FALSE(so->flush());
    EXPECT_EQ(MyFileObject::noticeShowing(), StorageNotice::CannotSave);
    EXPECT_EQ(loggedWith("cannot save ("), 2u);
}

TEST_F(StorageNoticeTest, SecondNoticeWaitsForTheFirstToClose) {
    writeCopies(3, 3);
    folder.write("tnd_prim", "");
    kv.stored.erase("tnd_seco");
    fs.diskFullAfter = 0;  // the new record cannot be written either
    MyFileObject* so = open();
    EXPECT_EQ(so->FILE_STATUS(), MyFileObject::READ_FAILURE);
    // Both causes are older than the root. The damage is told first, and the failed write waits
    // until OK is pressed.
    MyFileObject::setRootHost(&host);
    EXPECT_EQ(MyFileObject::noticeShowing(), StorageNotice::Damaged);
    pressOk();
    EXPECT_EQ(MyFileObject::noticeShowing(), StorageNotice::CannotSave);
    pressOk();
    EXPECT_EQ(MyFileObject::noticeShowing(), 0);
    EXPECT_EQ(host.root.numChildren(), 1);
}

TEST_F(StorageNoticeTest, NoticeWithoutItsArtGoesToTheLogOnly) {
    NoArtRootHost noArt;
    MyFileObject::setRootHost(&noArt);
    MyFileObject* so = open();
    fs.failWrite = true;
    EXPECT_FALSE(so->flush());
    EXPECT_EQ(noArt.root.numChildren(), 0);
    EXPECT_EQ(loggedWith("MFO_STORAGE_NOTICE"), 1u);
    fs.failWrite = false;
    EXPECT_TRUE(so->flush());
    // noArt is a local and ends before the fixture's destructor runs, so the restart is needed
    // here, while the host still exists.
    restart();
}

}  // namespace
}  // namespace tnd::test
