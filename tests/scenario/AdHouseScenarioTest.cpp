/*
 * Runs the whole game against a local page server and checks the house pages: the title's ad, the
 * app wall, and what a return after an absence shows. A test first chooses how a page answers,
 * then starts a game, ticks it to a scene, and taps or leaves and returns. The results are read
 * from the ad manager's state and from the requests the page server logged. Game ticks run faster
 * than real time, so tests that need a loaded page also sleep between ticks.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "AppServer.h"
#include "ScenarioGame.h"
#include "support/FileText.h"
#include "ads/AdAppJisha.h"
#include "ads/AdManager.h"
#include "ads/Appjisha.h"
#include "ads/InterAdMC.h"
#include "engine/web/WebView.h"
#include "shell/Main.h"
#include "shell/SceneController.h"

namespace tnd {
namespace {

// The house pages in the whole game, served by the local app server: the
// title's full-screen ad and its 3-second limit, the push request's turn,
// and the app wall of the bottom bar.
class AdHouseScenario : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(pages.start()); }
    ScenarioOptions on(DeviceProfile device) {
        ScenarioOptions options;
        options.device = device;
        // The port is read here, so the page server must already be running; SetUp() starts it
        // before a test can call on().
        options.appServerPort = pages.port();
        return options;
    }
    int requestsTo(const std::string& route) {
        // One local list, so that begin() and end() below belong to the same container.
        const std::vector<LoggedRequest> all = pages.requests();
        return static_cast<int>(std::count_if(all.begin(), all.end(), [&](const LoggedRequest& r) { return r.route == route; }));
    }
    std::string lastQuery(const std::string& route) {
        std::string query;
        // Later matches overwrite earlier ones, so the last request wins; with no match the result
        // stays empty.
        for (const LoggedRequest& r : pages.requests())
            if (r.route == route) query = r.query;
        return query;
    }
    // Ticks from the title's start while the house ad shows.
    int houseAdTicks(ScenarioGame& game) {
        EXPECT_GE(game.ticksUntilStarted("TitleScene"), 0);
        int shown = 0;
        // The cap ends the loop if the ad does not close, and the caller then gets 500. An ad that
        // is not up at the title's start gives 0.
        while (game.main().ads().houseAdShowing() && shown < 500) {
            game.ticks(1);
            ++shown;
        }
        return shown;
    }

    // The games are locals of the test bodies, so they end before these servers and the folder do.
    AppServer pages{std::string(TND_SOURCE_ASSET_DIR) + "/pictures"};
    LoopbackAppServer server;
    TempFolder folder;
};

TEST_F(AdHouseScenario, AHangingPageClosesAfter72TicksAndTheTitleGoesOn) {
    pages.setMode("app_cm", PageMode::Hang);
    ScenarioGame game(server, folder.path(), on(DeviceProfile::Android));
    // 72 ticks are the 3-second limit at 24 ticks a second.
    EXPECT_EQ(houseAdTicks(game), 72);
    EXPECT_GE(game.ticksUntilStarted("GameScene"), 0);
}

TEST_F(AdHouseScenario, A404PageLetsTheTitleGoOnAtOnce) {
    pages.setMode("app_cm", PageMode::NotFound);
    ScenarioGame game(server, folder.path(), on(DeviceProfile::Android));
    EXPECT_LE(houseAdTicks(game), 2);
    EXPECT_EQ(requestsTo("app_cm"), 1);
    EXPECT_FALSE(game.main().ads().houseAdShowing());
}

TEST_F(AdHouseScenario, AGoodPageHoldsTheTitleUntilClosed) {
    ScenarioGame game(server, folder.path(), on(DeviceProfile::Android));
    ASSERT_GE(game.ticksUntilStarted("TitleScene"), 0);
    // Far more than the 72 ticks a hanging page gets, so the limit must not close a page that has
    // loaded.
    game.ticks(200);
    EXPECT_TRUE(game.main().ads().houseAdShowing());
    EXPECT_EQ(game.currentScene(), "TitleScene");
    ASSERT_TRUE(game.tap("Zengamen/ad_waku/close_btn"));
    EXPECT_GE(game.ticksUntilStarted("GameScene"), 0);
}

TEST_F(AdHouseScenario, OnIosThePushRequestTakesTheFirstTitlesTurnAndTheSecondStartShowsTheAd) {
    {
        // The inner scope ends this game before the next one opens the same folder. The folder's
        // record is what makes the next run a second start.
        ScenarioGame game(server, folder.path(), on(DeviceProfile::Ios));
        ASSERT_GE(game.ticksUntilStarted("GameScene"), 0);
        EXPECT_EQ(requestsTo("app_cm"), 0);
    }
    ScenarioGame game(server, folder.path(), on(DeviceProfile::Ios));
    ASSERT_GE(game.ticksUntilStarted("TitleScene"), 0);
    game.ticks(2);
    // The page server outlives both games, so this 1 counts the requests of both runs. A failure
    // stops here, before an empty query is compared.
    ASSERT_EQ(requestsTo("app_cm"), 1);
    const std::string query = lastQuery("app_cm");
    // rfind with position 0 matches only at the start, so this is a prefix test. The value after
    // d_h= is left open.
    EXPECT_EQ(query.rfind("app_id=21&d_h=", 0), 0u) << query;
    EXPECT_NE(query.find("&v_no=1.0.0&airVer=1&xram="), std::string::npos) << query;
}

TEST_F(AdHouseScenario, TheHouseButtonOpensTheAppWallWithItsAddress) {
    // A page that is not found gets the house ad out of the way, so the game reaches GameScene
    // without a tap on its close button.
    pages.setMode("app_cm", PageMode::NotFound);
    ScenarioGame game(server, folder.path(), on(DeviceProfile::Desktop));
    ASSERT_GE(game.ticksUntilStarted("GameScene"), 0);
    game.ticks(10);
    ASSERT_TRUE(game.tap("jisha_btn"));
    game.ticks(3);
    EXPECT_TRUE(game.main().ads().jishaWallShowing());
    ASSERT_EQ(requestsTo("prof"), 1);
    const std::string query = lastQuery("prof");
    EXPECT_EQ(query.rfind("app_id=21&v_no=1.0.0&width=620&height=840&airVer=1&xram=", 0), 0u) << query;
    ASSERT_TRUE(game.tap("Appjisha/close_btn"));
    EXPECT_FALSE(game.main().ads().jishaWallShowing());
}

TEST_F(AdHouseScenario, AShortAbsenceShowsTheInterstitialAndALongOneTheTitlesHouseAdAgain) {
    ScenarioGame game(server, folder.path(), on(DeviceProfile::Android));
    ASSERT_GE(game.ticksUntilStarted("TitleScene"), 0);
    // The loop's condition does the tapping and ends at the first tap that lands. The short sleeps
    // give the page real time to arrive, and after 100 tries the check below reports an ad still
    // open.
    for (int i = 0; i < 100 && !game.tap("Zengamen/ad_waku/close_btn"); ++i) {
        game.ticks(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_FALSE(game.main().ads().houseAdShowing());
    ASSERT_GE(game.ticksUntilStarted("GameScene"), 0);
    game.ticks(8);
    EXPECT_EQ(requestsTo("app_cm"), 1);
    game.deactivate();
    // 899000 ms is 14 minutes 59 seconds, which still counts as short. The second absence below is
    // exactly 15 minutes and already counts as long.
    game.moveWall(899000);
    game.activate();
    EXPECT_TRUE(game.main().ads().interstitialShowing());
    EXPECT_EQ(game.currentScene(), "GameScene");
    // Closes the interstitial, so that the check after the second absence cannot see the one left
    // from the first.
    game.main().ads().stopFullScreenAds();

    game.deactivate();
    game.moveWall(900000);
    game.activate();
    EXPECT_FALSE(game.main().ads().interstitialShowing());
    EXPECT_EQ(game.main().ads().houseAdCount(), 0);
    ASSERT_GE(game.ticksUntilStarted("TitleScene"), 0);
    game.ticks(2);
    // One request from the first start and one from the long absence; the short absence added
    // none.
    EXPECT_EQ(requestsTo("app_cm"), 2);
}

TEST_F(AdHouseScenario, ALinkOutOfTheAppWallOpensInTheBrowserAndTheWallStays) {
    pages.setMode("app_cm", PageMode::NotFound);
    ScenarioGame game(server, folder.path(), on(DeviceProfile::Desktop));
    ASSERT_GE(game.ticksUntilStarted("GameScene"), 0);
    game.ticks(10);
    ASSERT_TRUE(game.tap("jisha_btn"));
    AdAppJisha& page = dynamic_cast<AdManager&>(game.main().ads()).jishaWall->page();
    // Loading takes real time, so each tick is followed by a short sleep. The press below needs
    // the page's rows to be there.
    for (int i = 0; i < 200 && !page.view().isLoaded(); ++i) {
        game.ticks(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(page.view().isLoaded());
    // A copy, so that the comparison at the end still has the address from before the press.
    const std::string shown = page.view().location();
    // The first application's row.
    EXPECT_FALSE(page.view().pressAt(300, 110)) << "no navigation inside the view";
    game.ticks(2);
    const std::string opened = test::fileText(folder.path() + "/browser.log");
    EXPECT_NE(opened.find("/store?app=1"), std::string::npos) << opened;
    EXPECT_EQ(page.view().location(), shown);
    EXPECT_TRUE(game.main().ads().jishaWallShowing());
}

TEST_F(AdHouseScenario, Screenshots) {
    const char* dir = std::getenv("TND_SCREENSHOT_DIR");
    if (!dir) GTEST_SKIP() << "set TND_SCREENSHOT_DIR to write the advertisements' pictures";
    // Android: the first title shows the house ad; the native side draws the boxes.
    ScenarioGame game(server, folder.path(), on(DeviceProfile::Android));
    // ASSERT_TRUE returns from the lambda only, so after a picture that could not be written the
    // test goes on to the next.
    auto shoot = [&](const std::string& name) {
        std::string error;
        ASSERT_TRUE(game.session().app().saveScreenshot(std::string(dir) + "/" + name, error)) << error;
    };
    // Ticks alone pass too quickly for pages to load; 20 rounds give them at least 100 ms of real
    // time.
    auto settle = [&](int n) {
        for (int i = 0; i < n; ++i) {
            game.ticks(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    };
    ASSERT_GE(game.ticksUntilStarted("TitleScene"), 0);
    settle(20);
    shoot("ads_house_full_screen.png");
    ASSERT_TRUE(game.tap("Zengamen/ad_waku/close_btn"));
    ASSERT_GE(game.ticksUntilStarted("GameScene"), 0);
    game.ticks(10);
    shoot("ads_footer_box.png");
    auto& ads = dynamic_cast<AdManager&>(game.main().ads());
    ads.interAdMC->_start();
    game.ticks(1);
    shoot("ads_interstitial.png");
    // The counted form is closed before the idle form starts, so that each picture shows one form
    // alone.
    ads.interAdMC->_stop_and_ad_active();
    ads.interAdMC->_start_houchi();
    game.ticks(1);
    shoot("ads_interstitial_idle.png");
    ads.interAdMC->_stop_and_ad_active();
    game.ticks(1);
    ASSERT_TRUE(game.tap("jisha_btn"));
    settle(20);
    shoot("ads_app_wall.png");
    ASSERT_TRUE(game.tap("Appjisha/close_btn"));
    game.main().sceneController->toScene("OptionScene");
    ASSERT_GE(game.ticksUntilStarted("OptionScene"), 0);
    game.ticks(30);
    shoot("ads_rectangle_box.png");
}

}  // namespace
}  // namespace tnd
