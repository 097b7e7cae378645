#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ScenarioGame.h"
#include "core/Record.h"
#include "economy/GetPoint.h"
#include "economy/Pro.h"
#include "home/GameScene.h"
#include "home/JewelBoard.h"
#include "engine/display/Stage.h"
#include "home/ListPanel.h"
#include "save/MyFileObject.h"
#include "shell/Main.h"
#include "shell/SceneController.h"

namespace tnd {
namespace {

// The whole game from a first start, played on the home screen the way a
// player would: by presses on the nodes the screen shows.
class HomeScenario : public ::testing::Test {
protected:
    void SetUp() override {
        game = std::make_unique<ScenarioGame>(server, folder.path());
        toScene("GameScene");
    }
    // Until the scene has started and the cover has opened.
    void toScene(const std::string& name) {
        ASSERT_GE(game->ticksUntilStarted(name), 0) << name;
        game->ticks(8);
    }
    GameScene& scene() {
        return *dynamic_cast<GameScene*>(game->main().sceneController->getStartScene());
    }
    Record saved() { return game->main().saveData(); }
    void tapPlanet(int times) {
        for (int i = 0; i < times; ++i) ASSERT_TRUE(game->tap("Hassya_wakusei"));
    }
    // Restarts the game on the same data folder.
    void restart() {
        game.reset();
        game = std::make_unique<ScenarioGame>(server, folder.path());
        toScene("GameScene");
    }

    LoopbackAppServer server;
    TempFolder folder;
    std::unique_ptr<ScenarioGame> game;
};

TEST_F(HomeScenario, TenTapsPayForTheFirstJewelNineDoNot) {
    tapPlanet(9);
    game->ticks(1);
    EXPECT_EQ(scene().shoji_point(), 9);
    ASSERT_TRUE(game->tap("bar1/lvup"));  // disabled below its price: nothing
    game->ticks(2);
    EXPECT_EQ(saved().at(rec::kaihouFlg, 1), 0);

    tapPlanet(1);
    game->ticks(1);  // the button takes its enabled look
    EXPECT_EQ(scene().shoji_point(), 10);
    ASSERT_TRUE(game->tap("bar1/lvup"));
    game->ticks(1);
    EXPECT_EQ(saved().at(rec::kaihouFlg, 1), 1);
    EXPECT_EQ(saved().get(rec::tutorial_flg), 1);
    EXPECT_EQ(scene().shoji_point(), 0);
    // Flushed with the unlock: a restart finds it.
    restart();
    EXPECT_EQ(saved().at(rec::kaihouFlg, 1), 1);
    EXPECT_EQ(scene().shoji_point(), 0);
}

TEST_F(HomeScenario, ReleasesLateOrMovedBuyNothing) {
    scene().setShoji_point(1e6);
    game->ticks(1);
    struct Case {
        int held;
        double dy;
        bool buys;
    } cases[] = {{5, 0, false}, {0, 11, false}, {0, -11, false}, {4, 10, true}};
    int unlocked = 0;
    for (const Case& c : cases) {
        const int32_t no = unlocked + 1;
        ASSERT_TRUE(game->pressHoldRelease("bar" + std::to_string(no) + "/lvup", c.held, c.dy));
        game->ticks(1);
        EXPECT_EQ(saved().at(rec::kaihouFlg, static_cast<size_t>(no)) != 0, c.buys) << c.held << " " << c.dy;
        if (c.buys) ++unlocked;
    }
}

TEST_F(HomeScenario, TwoReleasesInOneTickBuyOneLevel) {
    saved().list(rec::kaihouFlg)[1] = 1;
    game->main().so->flush();
    restart();
    scene().setShoji_point(1e9);
    game->ticks(1);
    const int32_t before = saved().at(rec::lv, 1);
    ASSERT_TRUE(game->tap("bar1/lvup"));
    ASSERT_TRUE(game->tap("bar1/lvup"));
    game->ticks(2);
    EXPECT_EQ(saved().at(rec::lv, 1), before + 1);
}

TEST_F(HomeScenario, AFiveHourAbsencePaysThreeHoursOfCycles) {
    saved().list(rec::kaihouFlg)[1] = 1;
    game->main().so->flush();
    restart();
    // Leave through the options screen: the home scene saves on the way.
    ASSERT_TRUE(game->tap("toSettei"));
    toScene("OptionScene");
    const double cycle = game->main().pro->houseki_sec(1);
    const double perCycle = game->main().pro->houseki_point(1) * game->main().pro->houseki_kachi(1);
    game->moveWall(5 * 3600 * 1000.0);
    const double before = game->main().pro->shoji_point;
    ASSERT_TRUE(game->tap("toHome"));
    ASSERT_GE(game->ticksUntilStarted("GameScene"), 0);
    const double paid = scene().shoji_point() - before;
    const double cycles = std::floor(game::max_houchi_time / cycle);
    // The idle payment, plus at most the few cycles of the ticks since.
    EXPECT_GE(paid, cycles * perCycle);
    EXPECT_LE(paid, (cycles + 40) * perCycle);
}

TEST_F(HomeScenario, TheZoomSavesOnceAtThePressAndLeavesAfterTwentyTicks) {
    saved().list(rec::kaihouFlg)[1] = 1;
    game->main().so->flush();
    restart();
    const int32_t counter = game->main().so->loaded_iterator();
    ASSERT_TRUE(game->tap("toZentai"));
    EXPECT_EQ(game->main().so->loaded_iterator(), counter + 1);
    const double savedPoints = saved().get(rec::shoji_point);
    int ticks = 0;
    while (!game->main().sceneController->switching() && ticks < 40) {
        game->ticks(1);
        ++ticks;
    }
    EXPECT_EQ(ticks, 20);
    EXPECT_EQ(game->main().so->loaded_iterator(), counter + 1);
    ASSERT_GT(game->ticksUntilStarted("KyoukaZentai"), 0);
    EXPECT_EQ(game->main().pro->shoji_point, savedPoints);  // the zoom credited nothing
}

TEST_F(HomeScenario, ALevelNineteenJewelReachesRankTwoAndHalvesItsCycle) {
    saved().list(rec::kaihouFlg)[1] = 1;
    saved().list(rec::lv)[1] = 19;
    game->main().so->flush();
    restart();
    const double cycle = game->main().pro->houseki_sec(1);
    scene().setShoji_point(1e12);
    game->ticks(1);
    ASSERT_TRUE(game->tap("bar1/lvup"));
    game->ticks(1);
    EXPECT_EQ(saved().at(rec::lv, 1), 20);
    EXPECT_EQ(scene().jewel_board[1]->now_rank, 2);
    EXPECT_EQ(game->main().pro->houseki_sec(1), cycle / 2);
    // The flush of the level carries its price.
    restart();
    EXPECT_EQ(saved().at(rec::lv, 1), 20);
    EXPECT_LT(saved().get(rec::shoji_point), 1e12);
}

TEST_F(HomeScenario, ALevelThousandJewelCannotBeBought) {
    saved().list(rec::kaihouFlg)[1] = 1;
    saved().list(rec::lv)[1] = 1000;
    game->main().so->flush();
    restart();
    scene().setShoji_point(9e77);
    game->ticks(1);
    game->tap("bar1/lvup");
    game->ticks(2);
    EXPECT_EQ(saved().at(rec::lv, 1), 1000);
    EXPECT_EQ(scene().shoji_point(), 9e77);
}

// A tall screen shows more of the jewel list: from under the top bar down
// under the bottom bar, which moves down by half the extra height.
TEST_F(HomeScenario, ATallScreenShowsMoreOfTheJewelList) {
    game.reset();
    game = std::make_unique<ScenarioGame>(server, folder.path(), ScenarioOptions{DeviceProfile::Ios, ScreenSize{1125, 2436}});
    toScene("GameScene");
    const double extra = game->main().displayHeight - Main::stageHeight;
    ASSERT_GT(extra, 0);
    const Rect list = scene().scroller->_masker->getBounds(&game->main().platform.stage);
    EXPECT_DOUBLE_EQ(list.y, 532);
    EXPECT_DOUBLE_EQ(list.y + list.height, 786 + extra / 2);
    tapPlanet(10);
    game->ticks(1);
    EXPECT_TRUE(game->tap("bar1/lvup")) << "the first panel lies in the list's window";
}

TEST_F(HomeScenario, AnEditedRecordPlaysOn) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    Record edited = saved();
    edited.list(rec::kaihouFlg)[2] = 1;
    edited.list(rec::kaihouFlg)[3] = 7;
    edited.list(rec::lv)[2] = 5000;
    edited.list(rec::lv)[3] = -7;
    edited.list(rec::timer)[2] = nan;
    edited.list(rec::timer)[3] = -1e300;
    edited.set(rec::shoji_point, -std::numeric_limits<double>::infinity());
    game->main().so->flush();
    restart();

    game->ticks(240);
    tapPlanet(3);
    game->tap("bar2/lvup");
    game->tap("bar3/lvup");
    game->ticks(48);
    EXPECT_EQ(game->currentScene(), "GameScene");
    EXPECT_TRUE(std::isfinite(scene().shoji_point()));
    EXPECT_GE(scene().shoji_point(), 0);
    for (size_t jewel : {2u, 3u}) {
        EXPECT_GE(saved().at(rec::lv, jewel), 1) << jewel;
        EXPECT_LE(saved().at(rec::lv, jewel), 1000) << jewel;
    }
}

}  // namespace
}  // namespace tnd
