#include "engine/art/ArtParts.h"
#include "engine/display/PointerEvent.h"
#include "save/FakeRootHost.h"
#include "save/SaveFixture.h"

namespace tnd::test {
namespace {

class StorageAlertTest : public SaveFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(host.artProblems.empty()) << host.artProblems.format();
        host.root.addChild(std::make_shared<Sprite>());  // the game's own layer
    }
    // A store whose copies are both unreadable, opened while the root is known.
    MyFileObject* openBroken(const std::string& name) {
        EXPECT_TRUE(storage.writeInt32BE(name + "_master", 1).ok());
        MyFileObject::setRootHost(&host);
        return MyFileObject::getLocal(name);
    }
    void press(DisplayObject& button) {
        PointerEvent up(PointerEvent::UP, 0, 0, 0, 0, 0, false);
        button.dispatchEvent(up);
    }
    // The stores leave the root's lifecycle and display before the root goes.
    ~StorageAlertTest() override { restart(); }
    FakeRootHost host;
};

TEST_F(StorageAlertTest, TwoStepResetInitialisesEveryOpenStore) {
    MyFileObject* healthy = open();
    healthy->data["ini"] = Value(1);
    ASSERT_TRUE(healthy->flush());
    MyFileObject* broken = openBroken("other");

    ASSERT_TRUE(MyFileObject::ALERT_FLG());
    EXPECT_EQ(MyFileObject::RESET_DIALOG_FLG(), 1);
    ASSERT_EQ(host.root.numChildren(), 2);
    EXPECT_EQ(host.root.getChildAt(0), broken);
    auto& alert = *broken->getChildAt(0)->asMovieClip();
    auto* dialog = findPart(alert, "dialog").asMovieClip();
    DisplayObject& restart = findPart(alert, "restart_dialog");
    DisplayObject& button = findPart(alert, "dialog.init_btn");
    EXPECT_EQ(dialog->currentFrame(), 1);
    EXPECT_TRUE(dialog->visible());
    EXPECT_FALSE(restart.visible());
    EXPECT_FALSE(healthy->flush());  // refused while the alert is up

    press(button);
    EXPECT_EQ(dialog->currentFrame(), 2);
    EXPECT_EQ(MyFileObject::RESET_DIALOG_FLG(), 2);
    EXPECT_EQ(primary().get("ini").asInt(), 1);

    press(button);
    EXPECT_EQ(MyFileObject::RESET_DIALOG_FLG(), 3);
    EXPECT_TRUE(restart.visible());
    EXPECT_FALSE(dialog->visible());
    EXPECT_EQ(healthy->data.size(), 1u);
    EXPECT_FALSE(primary().has("ini"));
    EXPECT_EQ(storage.readValue("other_prim").value.get("savelastIterator").asInt(), 1);
    EXPECT_FALSE(storage.exists("other_errorlog"));
    EXPECT_FALSE(host.ticker.hasEventListener(Event::ENTER_FRAME));
    press(button);
    EXPECT_EQ(MyFileObject::RESET_DIALOG_FLG(), 3);
}

TEST_F(StorageAlertTest, HouseAdJoiningTheDisplayLiftsTheAlertUnderIt) {
    MyFileObject* broken = openBroken("tnd");
    host.tick();
    EXPECT_EQ(host.root.getChildIndex(broken), 0);
    auto ad = std::make_shared<Sprite>();
    host.root.addChild(ad);
    host.houseAd = ad.get();
    host.tick();
    ASSERT_EQ(host.root.numChildren(), 3);
    EXPECT_EQ(host.root.getChildAt(1), broken);
    EXPECT_EQ(host.root.getChildAt(2), ad.get());
}

TEST_F(StorageAlertTest, ShownOncePerRunAndNeverWithoutTheRoot) {
    ASSERT_TRUE(storage.writeInt32BE("tnd_master", 1).ok());
    MyFileObject* early = open();  // no root yet: like the game's own store
    EXPECT_TRUE(MyFileObject::ERROR_FLG());
    EXPECT_FALSE(MyFileObject::ALERT_FLG());
    early->viewAlertMessage();
    EXPECT_FALSE(MyFileObject::ALERT_FLG());

    openBroken("second");
    openBroken("third");
    EXPECT_EQ(host.root.numChildren(), 2);
    MyFileObject::close("second");
    EXPECT_EQ(host.root.numChildren(), 1);
}

TEST_F(StorageAlertTest, AlertWithoutItsArtRefusesNoFlushes) {
    class NoArtHost : public FakeRootHost {
    public:
        std::shared_ptr<MovieClip> createArt(const std::string&) override { return nullptr; }
    } noArt;
    MyFileObject* healthy = open();
    ASSERT_TRUE(storage.writeInt32BE("other_master", 1).ok());
    MyFileObject::setRootHost(&noArt);
    MyFileObject::getLocal("other");
    EXPECT_TRUE(MyFileObject::ERROR_FLG());
    EXPECT_FALSE(MyFileObject::ALERT_FLG());
    EXPECT_EQ(noArt.root.numChildren(), 0);
    EXPECT_TRUE(healthy->flush());
    restart();
}

}  // namespace
}  // namespace tnd::test
