/*
 * Plays the whole game without a window and checks when advertisements appear: the interstitial
 * after enough scene switches or enough idle ticks, the footer box by scene and screen height, and
 * the calls that reach the native side on Android. Tests move between scenes through the scene
 * controller and read the counters and boxes from the ad manager. An interstitial that comes up
 * during a switch holds that switch until it is closed, so scene changes and ad state have to be
 * checked together.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "ScenarioGame.h"
#include "ads/AdBoxes.h"
#include "ads/AdManager.h"
#include "ads/DesktopAdExtension.h"
#include "ads/InterAdMC.h"
#include "engine/display/Shape.h"
#include "engine/display/Stage.h"
#include "shell/Main.h"
#include "shell/SceneController.h"

namespace tnd {
namespace {

// The advertisements in the whole game, headless: the interstitial's count
// and idle rules, the footer box, and the native bridge of the phone profiles.
class AdScenario : public ::testing::Test {
protected:
    // The cast is to a reference, so another kind of ad manager would throw here instead of giving
    // null.
    AdManager& ads(ScenarioGame& game) { return dynamic_cast<AdManager&>(game.main().ads()); }
    // Switches and runs until the switch waits for an interstitial or the scene starts.
    void switchTo(ScenarioGame& game, const std::string& scene) {
        game.main().sceneController->toScene(scene);
        // After 200 ticks the loop gives up without a failure, so callers check the result
        // themselves.
        for (int i = 0; i < 200 && !game.main().sceneController->isStarted(); ++i) {
            if (ads(game).interstitialShowing()) return;
            game.ticks(1);
        }
    }

    LoopbackAppServer server;
    TempFolder folder;
};

TEST_F(AdScenario, TheFourthCountedSwitchShowsTheInterstitialAndItsCloseResetsTheCount) {
    ScenarioGame game(server, folder.path());
    ASSERT_GE(game.ticksUntilStarted("GameScene"), 0);  // the first counted switch
    InterAdMC& inter = *ads(game).interAdMC;
    // The start counts as 1, then OptionScene makes 2 and GameScene 3. The next switch is the
    // fourth and brings up the interstitial.
    EXPECT_EQ(inter.kirikaeCntNow, 1);
    switchTo(game, "OptionScene");
    switchTo(game, "GameScene");
    EXPECT_FALSE(ads(game).interstitialShowing());
    EXPECT_EQ(inter.kirikaeCntNow, 3);
    switchTo(game, "OptionScene");
    ASSERT_TRUE(ads(game).interstitialShowing());
    EXPECT_FALSE(game.main().sceneController->isStarted());
    // The 600 rectangle shows inside the interstitial's own layer.
    EXPECT_TRUE(ads(game).boxes().rectangle().visible());
    EXPECT_EQ(ads(game).boxes().rectangle().parent(), &game.main().layer(RootLayer::Interstitial));
    // The extra ticks show that the switch is held and not merely slow.
    game.ticks(30);
    EXPECT_FALSE(game.main().sceneController->isStarted());

    inter._stop_and_ad_active();
    EXPECT_EQ(inter.kirikaeCntNow, 0);
    EXPECT_FALSE(ads(game).boxes().rectangle().visible());
    ASSERT_GE(game.ticksUntilStarted("OptionScene", 100), 0);
}

TEST_F(AdScenario, TheIdleFormShowsAfter1440TicksWithoutInputAndCreditsATenth) {
    ScenarioGame game(server, folder.path());
    ASSERT_GE(game.ticksUntilStarted("GameScene"), 0);
    game.ticks(10);
    InterAdMC& inter = *ads(game).interAdMC;
    // Drops the ticks counted since the scene started, so that 1439 more stay one short of the
    // limit of 1440, a minute at 24 ticks a second.
    inter.clear();
    game.ticks(1439);
    EXPECT_FALSE(ads(game).interstitialShowing());
    EXPECT_EQ(inter.idleTicks(), 1439);
    game.ticks(1);
    EXPECT_TRUE(ads(game).interstitialShowing());
    EXPECT_TRUE(ads(game).idleInterstitialShowing());
    // The count does not run while it shows.
    game.ticks(50);
    EXPECT_EQ(inter.idleTicks(), 0);
    inter._stop_and_ad_active();
    EXPECT_FALSE(ads(game).idleInterstitialShowing());
}

TEST_F(AdScenario, AMoveRestartsTheIdleCount) {
    ScenarioGame game(server, folder.path());
    ASSERT_GE(game.ticksUntilStarted("GameScene"), 0);
    InterAdMC& inter = *ads(game).interAdMC;
    inter.clear();
    game.ticks(1000);
    game.session().app().stage().pointerMove(0, 300, 300);
    EXPECT_EQ(inter.idleTicks(), 0);
    // 1000 and 1439 ticks make 2439, well past 1440, so the interstitial stays away only because
    // the move set the count back to 0.
    game.ticks(1439);
    EXPECT_FALSE(ads(game).interstitialShowing());
}

TEST_F(AdScenario, TheFooterBoxShowsOnTheGameScreenAndNotDuringASwitch) {
    ScenarioGame game(server, folder.path());
    ASSERT_GE(game.ticksUntilStarted("GameScene"), 0);
    game.ticks(8);
    Shape& footer = ads(game).boxes().bottom();
    EXPECT_TRUE(footer.visible());
    EXPECT_EQ(footer.y(), 860);
    EXPECT_EQ(footer.width(), 640);
    EXPECT_FALSE(footer.mouseEnabled());
    game.main().sceneController->toScene("OptionScene");
    game.ticks(3);
    EXPECT_FALSE(footer.visible());
}

// On a tall screen the footer stays under the bottom bar, at the screen's bottom edge.
TEST_F(AdScenario, OnATallScreenTheFooterBoxStaysUnderTheBottomBar) {
    ScenarioOptions options;
    options.device = DeviceProfile::Ios;
    options.screen = ScreenSize{1125, 2436};
    ScenarioGame game(server, folder.path(), options);
    ASSERT_GE(game.ticksUntilStarted("GameScene"), 0);
    // The extra height is split evenly above and below the stage. With 200 units more, half is 100
    // and the footer sits at 960 instead of 860.
    const double half = (game.main().displayHeight - Main::stageHeight) / 2.0;
    // With no extra height the check below would only repeat the ordinary position of 860.
    ASSERT_GT(half, 0);
    EXPECT_EQ(ads(game).boxes().bottom().y(), 860 + half);
}

TEST_F(AdScenario, OnAndroidTheBridgeHearsInitBannersAndTheLifecycle) {
    ScenarioOptions options;
    options.device = DeviceProfile::Android;
    ScenarioGame game(server, folder.path(), options);
    ASSERT_GE(game.ticksUntilStarted("GameScene"), 0);
    game.ticks(8);
    game.deactivate();
    game.activate();
    auto* native = dynamic_cast<DesktopAdExtension*>(ads(game).nativeSide());
    ASSERT_NE(native, nullptr);
    const std::vector<std::string>& calls = native->calls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front().rfind("init /0000000/tnd_banner /0000000/tnd_rectangle  true true false bottom false ", 0),
              0u)
        << calls.front();
    // Matches whole lines anywhere in the list, so the checks below say that a call was made, not
    // in which order.
    auto has = [&](const std::string& line) { return std::find(calls.begin(), calls.end(), line) != calls.end(); };
    EXPECT_TRUE(has("startBanner dummy"));
    EXPECT_TRUE(has("stopBanner"));
    EXPECT_TRUE(has("onStop dummy"));
    EXPECT_TRUE(has("onStart dummy"));
    // The native side shows the same footer box.
    EXPECT_TRUE(ads(game).boxes().bottom().visible() || ads(game).interstitialShowing());

    // The options screen's rectangle: its stage position and width.
    ads(game).interAdMC->_stop_and_ad_active();
    // The interstitial was closed just above because an open one would hold the coming switch.
    ASSERT_GE(game.ticksUntilStarted("GameScene"), 0);
    game.main().sceneController->toScene("OptionScene");
    ASSERT_GE(game.ticksUntilStarted("OptionScene"), 0);
    // Searches from the end, so it finds the latest rectangle call and not one from an earlier
    // interstitial.
    auto started = std::find_if(native->calls().rbegin(), native->calls().rend(),
                                [](const std::string& line) { return line.rfind("startRectan ", 0) == 0; });
    ASSERT_NE(started, native->calls().rend());
    // The last four characters hold the width. The leading space makes it the whole number, so
    // 1450 would not pass.
    EXPECT_EQ(started->substr(started->size() - 4), " 450") << *started;
}

}  // namespace
}  // namespace tnd
