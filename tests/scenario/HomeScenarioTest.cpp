#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ScenarioGame.h"
#include "core/Record.h"
#include "economy/GetPoint.h"
#include "economy/Pro.h"
#include "home/GameScene.h"
#include "home/Houchi_pop.h"
#include "economy/KUtil.h"
#include "engine/display/TextField.h"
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

TEST_F(HomeScenario, TheIdlePopupOpensFromAMinuteAway) {
    saved().list(rec::kaihouFlg)[1] = 1;
    game->main().so->flush();
    restart();
    // The scene switches on the way add a few seconds to the wall clock's move.
    struct Case {
        double away;
        bool popup;
    } cases[] = {{50000, false}, {61000, true}};
    for (const Case& c : cases) {
        ASSERT_TRUE(game->tap("toSettei"));
        toScene("OptionScene");
        const double before = game->main().pro->shoji_point;
        game->moveWall(c.away);
        ASSERT_TRUE(game->tap("toHome"));
        ASSERT_GE(game->ticksUntilStarted("GameScene"), 0);
        EXPECT_GT(scene().shoji_point(), before) << c.away;  // paid either way
        Houchi_pop& pop = *scene().houchi_pop;
        EXPECT_EQ(pop.close_flg, c.popup ? 0 : 2) << c.away;
        EXPECT_EQ(pop.x(), c.popup ? 0 : -3000) << c.away;
        EXPECT_EQ(scene().effectAnimFlg, c.popup ? 5 : 0) << c.away;
        game->ticks(8);
    }
}

TEST_F(HomeScenario, TheIdlePopupShowsTheExactAmountAndClosesOnOkFromFrameEleven) {
    // Jewel 18 alone: one cycle of 20 minutes in the time away, and none in
    // the few ticks after, so the popup's amount is the whole payment.
    saved().list(rec::kaihouFlg)[18] = 1;
    game->main().so->flush();
    restart();
    ASSERT_TRUE(game->tap("toSettei"));
    toScene("OptionScene");
    const Pro& pro = *game->main().pro;
    const double cycle = pro.houseki_sec(18);
    ASSERT_GE(cycle, 10 * 60 * 1000.0);
    const double perCycle = pro.houseki_point(18) * pro.houseki_kachi(18);
    const double before = pro.shoji_point;
    game->moveWall(cycle + 60000);
    ASSERT_TRUE(game->tap("toHome"));
    ASSERT_GE(game->ticksUntilStarted("GameScene"), 0);
    EXPECT_EQ(scene().shoji_point() - before, perCycle);
    Houchi_pop& pop = *scene().houchi_pop;
    const std::vector<std::string> shown = KUtil::numberFormat(perCycle);
    EXPECT_EQ(pop.point_text->text(), shown[1]);
    EXPECT_EQ(pop.point_text_tani->text(), shown[2]);
    ASSERT_TRUE(pop.visible());

    // OK does nothing before frame 11 of the opening.
    while (pop._in->currentFrame() < Houchi_pop::okFrom) {
        game->tap("toOK");
        EXPECT_EQ(pop.close_flg, 0) << "frame " << pop._in->currentFrame();
        game->ticks(1);
    }
    ASSERT_TRUE(game->tap("toOK"));
    EXPECT_EQ(pop.close_flg, 1);
    int ticks = 0;
    while (scene().effectAnimFlg == 5 && ticks < 40) {
        game->ticks(1);
        ++ticks;
    }
    EXPECT_EQ(pop._in->currentFrame(), Houchi_pop::anim_end);
    EXPECT_EQ(ticks, Houchi_pop::anim_end - Houchi_pop::okFrom + 1);  // the closing, then the closed report
    // Then the blur fades out from complete: nine frames back, and the end.
    EXPECT_EQ(scene().effectAnimFlg, 6);
    ticks = 0;
    while (scene().effectAnimFlg != 0 && ticks < 40) {
        EXPECT_TRUE(scene().bokashi->visible());
        game->ticks(1);
        ++ticks;
    }
    EXPECT_EQ(ticks, 10);
    EXPECT_EQ(pop.close_flg, 2);
    EXPECT_FALSE(pop.visible());
    EXPECT_EQ(pop.x(), -3000);
    EXPECT_EQ(scene().bokashi->x(), -3000);
    EXPECT_EQ(scene().click_filter->x(), -3000);
    EXPECT_EQ(scene().shoji_point() - before, perCycle);  // paid once
}

// Home on the home screen switches to the jewel tab and saves nothing;
// options saves at the press and changes the scene at once (the strengthen
// button's zoom has its own test below).
TEST_F(HomeScenario, TheBottomBarSavesAndMovesAsEachButtonSays) {
    saved().list(rec::kaihouFlg)[1] = 1;
    game->main().so->flush();
    restart();
    ASSERT_TRUE(game->tap("stat_change"));
    game->ticks(60);
    ASSERT_EQ(scene().gameStat, 2);
    const int32_t counter = game->main().so->loaded_iterator();
    ASSERT_TRUE(game->tap("toHome"));
    EXPECT_EQ(scene().moveFlg, 1);
    game->ticks(60);
    EXPECT_EQ(scene().gameStat, 1);
    EXPECT_EQ(game->main().so->loaded_iterator(), counter);
    EXPECT_FALSE(game->main().sceneController->switching());

    ASSERT_TRUE(game->tap("toSettei"));
    EXPECT_EQ(game->main().so->loaded_iterator(), counter + 1);
    EXPECT_TRUE(game->main().sceneController->switching());
    EXPECT_GE(game->ticksUntilStarted("OptionScene"), 0);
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
