/*
 * Drives the storage alert on a fake root: it goes on top of the layer, takes two presses of one
 * button to reset the open stores, and blocks flushes while it is up. A root with its art must be
 * set before viewAlertMessage for anything to show. Stores must be closed before the root they
 * draw on is destroyed.
 */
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
        host.root.addChild(std::make_shared<Sprite>());  // something already on the layer
    }
    // The event goes straight to the button, so a press arrives even when the dialog is hidden.
    void press(DisplayObject& button) {
        PointerEvent up(PointerEvent::UP, 0, 0, 0, 0, 0, false);
        button.dispatchEvent(up);
    }
    // The stores leave the root's lifecycle and display before the root goes.
    ~StorageAlertTest() override { restart(); }
    // Destroyed before the base fixture's destructor runs, which is why this class closes the
    // stores in its own destructor.
    FakeRootHost host;
};

TEST_F(StorageAlertTest, TwoStepResetInitialisesEveryOpenStore) {
    MyFileObject::setRootHost(&host);
    MyFileObject* healthy = open();
    healthy->data["ini"] = Value(1);
    ASSERT_TRUE(healthy->flush());
    MyFileObject* other = MyFileObject::getLocal("other");
    other->viewAlertMessage();

    ASSERT_TRUE(MyFileObject::ALERT_FLG());
    EXPECT_EQ(MyFileObject::RESET_DIALOG_FLG(), 1);
    ASSERT_EQ(host.root.numChildren(), 2);
    EXPECT_EQ(host.root.getChildAt(1), other);  // on top of the layer
    auto& alert = *other->getChildAt(0)->asMovieClip();
    auto* dialog = findPart(alert, "dialog").asMovieClip();
    // This local hides the fixture's restart() for the rest of the test.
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

    // The second press does the reset. The store other was never flushed, yet it ends up with a
    // primary copy whose counter is 1.
    press(button);
    EXPECT_EQ(MyFileObject::RESET_DIALOG_FLG(), 3);
    EXPECT_TRUE(restart.visible());
    EXPECT_FALSE(dialog->visible());
    EXPECT_EQ(healthy->data.size(), 1u);
    EXPECT_FALSE(primary().has("ini"));
    EXPECT_EQ(storage.readValue("other_prim").value.get("savelastIterator").asInt(), 1);
    press(button);
    EXPECT_EQ(MyFileObject::RESET_DIALOG_FLG(), 3);
}

TEST_F(StorageAlertTest, ShownOncePerRunAndNeverWithoutTheRoot) {
    MyFileObject* early = open();  // no root yet: like the game's own store
    early->viewAlertMessage();
    EXPECT_FALSE(MyFileObject::ALERT_FLG());

    MyFileObject::setRootHost(&host);
    // The early call without a root did not use up the one showing, so this alert appears and the
    // third store's does not: one Sprite plus one alert makes 2.
    MyFileObject::getLocal("second")->viewAlertMessage();
    MyFileObject::getLocal("third")->viewAlertMessage();
    EXPECT_EQ(host.root.numChildren(), 2);
    MyFileObject::close("second");
    EXPECT_EQ(host.root.numChildren(), 1);
}

TEST_F(StorageAlertTest, AlertWithoutItsArtRefusesNoFlushes) {
    NoArtRootHost noArt;
    MyFileObject::setRootHost(&noArt);
    MyFileObject* so = open();
    so->viewAlertMessage();
    EXPECT_FALSE(MyFileObject::ALERT_FLG());
    EXPECT_EQ(noArt.root.numChildren(), 0);
    EXPECT_TRUE(so->flush());
    restart();
}

}  // namespace
}  // namespace tnd::test
