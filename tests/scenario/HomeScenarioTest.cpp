#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>

#include "ScenarioGame.h"
#include "core/Record.h"
#include "economy/GetPoint.h"
#include "economy/Pro.h"
#include "engine/app/App.h"
#include "engine/display/MovieClip.h"
#include "home/GameScene.h"
#include "home/Header.h"
#include "home/Houchi_pop.h"
#include "economy/KUtil.h"
#include "engine/display/TextField.h"
#include "home/JewelBoard.h"
#include "home/LogData.h"
#include "home/LogList.h"
#include "home/PresentBaburu.h"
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
    while (scene().effectAnimFlg != 0 && ticks < 40) {
        game->ticks(1);
        ++ticks;
    }
    EXPECT_EQ(pop._in->currentFrame(), Houchi_pop::anim_end);
    EXPECT_EQ(ticks, Houchi_pop::anim_end - Houchi_pop::okFrom + 1);  // the closing, then the closed report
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

// Bubbles come once the tutorial is over: a jewel unlocked and a planet bought.
class BubbleScenario : public HomeScenario {
protected:
    void SetUp() override {
        HomeScenario::SetUp();
        saved().list(rec::kaihouFlg)[1] = 1;
        saved().list(rec::wakusei_kaihou)[1] = game::wakuseiBought;
        game->main().so->flush();
        restart();
        ASSERT_EQ(scene().tutorial_flg, 0);
    }
    Value::IntList& bag() { return saved().list(rec::baburu); }
    PresentBaburu& bubble(int32_t slot) { return *scene().awa_mc[static_cast<size_t>(slot)]; }
    int32_t bubblesOut() {
        int32_t out = 0;
        for (int32_t i = 1; i <= GameScene::awa_max; ++i) out += bubble(i).moveFlg;
        return out;
    }
    // Sends out a bubble of `kind` at the next tick (the timer runs out);
    // its slot, or 0 when none went out.
    int32_t sendOut(int32_t kind) {
        bag().push_back(kind);
        scene().baburu_cnt = scene().baburu_cnt_max;
        std::array<int32_t, GameScene::awa_max + 1> before{};
        for (int32_t i = 1; i <= GameScene::awa_max; ++i) before[static_cast<size_t>(i)] = bubble(i).moveFlg;
        game->ticks(1);
        for (int32_t i = 1; i <= GameScene::awa_max; ++i)
            if (bubble(i).moveFlg == 1 && before[static_cast<size_t>(i)] == 0) return i;
        return 0;
    }
    // Sends out a bubble of `kind` and bursts it as soon as it can be.
    void catchOne(int32_t kind) {
        const int32_t slot = sendOut(kind);
        ASSERT_GT(slot, 0);
        game->ticks(12);
        ASSERT_TRUE(game->tap("awa" + std::to_string(slot)));
        ASSERT_EQ(bubble(slot).moveFlg, 0);
    }
    LogData* logLine(bool autoLine) {
        LogList& log = *scene()._header->log_list;
        for (int32_t i = 1; i <= LogList::kLines; ++i) {
            LogData* l = log.line(i);
            if (l->myNo > 0 && (autoLine ? l->_autoFlg : l->_goldFlg) == 1) return l;
        }
        return nullptr;
    }
};

TEST_F(HomeScenario, TheFirstSceneFillsTheBagAndTheSameSeedFillsItAlike) {
    const Value::IntList first = saved().list(rec::baburu);
    ASSERT_EQ(first.size(), 30u);
    EXPECT_EQ(std::count(first.begin(), first.end(), 1), 23);
    EXPECT_EQ(std::count(first.begin(), first.end(), 2), 4);
    EXPECT_EQ(std::count(first.begin(), first.end(), 3), 3);
    // The tutorial runs: no bubble comes.
    game->ticks(800);
    for (int32_t i = 1; i <= GameScene::awa_max; ++i) EXPECT_EQ(scene().awa_mc[static_cast<size_t>(i)]->moveFlg, 0);
    EXPECT_EQ(saved().list(rec::baburu), first);
    game.reset();
    // First starts elsewhere, one game at a time.
    auto bagOf = [this](uint64_t seed) {
        TempFolder other;
        ScenarioOptions options;
        options.seed = seed;
        ScenarioGame again(server, other.path(), options);
        EXPECT_GE(again.ticksUntilStarted("GameScene"), 0);
        return again.main().saveData().list(rec::baburu);
    };
    EXPECT_EQ(bagOf(1), first);
    EXPECT_NE(bagOf(2), first);
}

TEST_F(BubbleScenario, OneBubbleComesEachIntervalFromTheBagsEnd) {
    ASSERT_EQ(scene().baburu_cnt_max, 720);
    scene().baburu_cnt = 0;
    for (int n = 1; n <= 2; ++n) {
        const Value::IntList before = bag();
        game->ticks(720);
        EXPECT_EQ(bubblesOut(), n - 1);
        game->ticks(1);
        ASSERT_EQ(bubblesOut(), n);
        EXPECT_EQ(bag().size(), before.size() - 1);
        int32_t kinds = 0;
        for (int32_t i = 1; i <= GameScene::awa_max; ++i)
            if (bubble(i).moveFlg == 1 && bubble(i).cnt == 1) kinds = bubble(i).item_no;
        EXPECT_EQ(kinds, before.back());
    }
    // With all six out the timer runs out, sends nothing and counts again.
    for (int i = 0; i < 4; ++i) sendOut(1);
    ASSERT_EQ(bubblesOut(), 6);
    const size_t left = bag().size();
    EXPECT_EQ(sendOut(1), 0);
    EXPECT_EQ(bag().size(), left + 1);
    EXPECT_EQ(scene().baburu_cnt, 0);
}

// A bubble takes a press only from its 13th tick; a gem pays five taps at the
// end of the next tick.
TEST_F(BubbleScenario, ABubbleBurstsFromItsThirteenthTickAndAGemPaysFiveTaps) {
    const int32_t slot = sendOut(1);
    ASSERT_GT(slot, 0);
    game->ticks(11);
    ASSERT_EQ(bubble(slot).cnt, 12);
    ASSERT_TRUE(game->tap("awa" + std::to_string(slot)));
    EXPECT_EQ(bubble(slot).moveFlg, 1);
    EXPECT_EQ(scene().tapMoney, 0);
    game->ticks(1);
    ASSERT_TRUE(game->tap("awa" + std::to_string(slot)));
    EXPECT_EQ(bubble(slot).moveFlg, 0);
    const double gem = scene().myTap_get * scene().awa_set_gem;
    EXPECT_EQ(scene().awa_set_gem, 5);
    EXPECT_EQ(scene().tapMoney, gem);
    const double before = scene().shoji_point();
    game->ticks(1);
    EXPECT_GE(scene().shoji_point() - before, gem);
    EXPECT_EQ(scene().tapMoney, 0);
    EXPECT_EQ(logLine(true), nullptr);
    EXPECT_EQ(logLine(false), nullptr);
    // The burst bubble hides when its burst has played.
    game->ticks(12);
    EXPECT_FALSE(bubble(slot).visible());

    // The pointer passing over a bubble, unpressed, bursts it too.
    const int32_t next = sendOut(1);
    ASSERT_GT(next, 0);
    game->ticks(12);
    Stage& stage = game->main().platform.stage;
    const std::optional<Point> at = stage.touchPoint(bubble(next));
    ASSERT_TRUE(at);
    stage.pointerMove(0, 0, 0);
    stage.pointerMove(0, at->x, at->y);
    EXPECT_EQ(bubble(next).moveFlg, 0);
}

TEST_F(BubbleScenario, AutoAndGoldTimesAreSetAgainNotAddedAndCountDown) {
    catchOne(2);
    EXPECT_EQ(scene().autoTap, scene().awa_set_auto);
    ASSERT_NE(logLine(true), nullptr);
    game->ticks(24 * 5);
    const double autoLeft = scene().autoTap;
    EXPECT_LT(autoLeft, scene().awa_set_auto);
    EXPECT_GT(autoLeft, 0);
    catchOne(2);
    EXPECT_EQ(scene().autoTap, scene().awa_set_auto);

    catchOne(3);
    EXPECT_EQ(scene().allUp, 720);
    MovieClip& sky = *scene().gold_haikei;
    EXPECT_TRUE(sky.visible());
    game->ticks(100);
    EXPECT_EQ(scene().allUp, 620);
    EXPECT_EQ(sky.currentFrame(), 17);
    // Caught while the sky is closing, it reopens from the mirrored frame.
    const int32_t slot = sendOut(3);
    ASSERT_GT(slot, 0);
    game->ticks(12);
    scene().allUp = 16;
    game->ticks(6);
    EXPECT_EQ(scene().allUp, 10);
    EXPECT_EQ(sky.currentFrame(), 23);
    ASSERT_TRUE(game->tap("awa" + std::to_string(slot)));
    EXPECT_EQ(scene().allUp, 720);
    EXPECT_EQ(sky.currentFrame(), 11);
    game->ticks(6);
    EXPECT_EQ(sky.currentFrame(), 17);
    // One auto line and one gold line, whatever was caught.
    int32_t lines = 0;
    for (int32_t i = 1; i <= LogList::kLines; ++i) lines += scene()._header->log_list->line(i)->myNo > 0;
    EXPECT_EQ(lines, 2);
    EXPECT_EQ(logLine(true)->myNo, 1);
    EXPECT_EQ(logLine(false)->myNo, 2);
}

// A gold time of 15 ticks or less, saved, comes back with the sky closing at
// the frame it had reached; the sky closes out on the last tick.
TEST_F(BubbleScenario, ARestoredShortGoldTimeStartsTheSkyClosing) {
    saved().set(rec::gold_time, 12);
    saved().set(rec::auto_time, 1e6);
    game->main().so->flush();
    game.reset();
    game = std::make_unique<ScenarioGame>(server, folder.path());
    ASSERT_GE(game->ticksUntilStarted("GameScene"), 0);
    MovieClip& sky = *scene().gold_haikei;
    ASSERT_GT(scene().allUp, 0);
    EXPECT_TRUE(sky.visible());
    // Both boosts go on, each with its log line; the auto taps at most one bubble's worth.
    EXPECT_LE(scene().autoTap, scene().awa_set_auto);
    ASSERT_NE(logLine(true), nullptr);
    ASSERT_NE(logLine(false), nullptr);
    EXPECT_EQ(logLine(true)->myNo + logLine(false)->myNo, 3);
    EXPECT_EQ(sky.currentFrame(), 31 - scene().allUp);
    game->ticks(scene().allUp);
    EXPECT_EQ(sky.currentFrame(), 31);
    EXPECT_FALSE(sky.visible());
}

// Bubbles still out when the scene is left come back to their slots; the bag
// goes on where it was; a burst bubble does not come back.
TEST_F(BubbleScenario, BubblesOutAndTheBagSurviveLeavingTheScreen) {
    const int32_t gold = sendOut(3);
    const int32_t gem = sendOut(1);
    ASSERT_GT(gold, 0);
    ASSERT_GT(gem, 0);
    game->ticks(12);
    ASSERT_TRUE(game->tap("awa" + std::to_string(gem)));
    const Value::IntList left = bag();
    ASSERT_TRUE(game->tap("toSettei"));
    toScene("OptionScene");
    for (int32_t i = 1; i <= GameScene::awa_max; ++i)
        EXPECT_EQ(saved().at(rec::baburu_status, static_cast<size_t>(i)), i == gold ? 3 : 0) << i;
    ASSERT_TRUE(game->tap("toHome"));
    toScene("GameScene");
    EXPECT_EQ(bubble(gold).moveFlg, 1);
    EXPECT_EQ(bubble(gold).item_no, 3);
    EXPECT_EQ(bubblesOut(), 1);
    EXPECT_EQ(bag(), left);
}

// Pictures of the bubbles to look at (not a check): bubbles in flight, gold
// time, the effect log with several lines. Written only when
// TND_SCREENSHOT_DIR names a folder.
TEST_F(BubbleScenario, Screenshots) {
    const char* dir = std::getenv("TND_SCREENSHOT_DIR");
    if (!dir) GTEST_SKIP() << "set TND_SCREENSHOT_DIR to write the bubbles' pictures";
    for (size_t jewel : {2u, 3u}) saved().list(rec::kaihouFlg)[jewel] = 1;
    saved().list(rec::lv)[1] = 34;
    saved().list(rec::lv)[2] = 21;
    saved().list(rec::lv)[3] = 5;
    game->main().so->flush();
    restart();
    scene().setShoji_point(12345e6);
    auto shoot = [&](const std::string& name) {
        std::string error;
        ASSERT_TRUE(game->session().app().saveScreenshot(std::string(dir) + "/" + name, error)) << error;
    };
    for (int32_t kind : {1, 2, 3, 1, 2, 1}) {
        sendOut(kind);
        game->ticks(9);
    }
    shoot("bubbles_in_flight.png");

    LogList& log = *scene()._header->log_list;
    for (int32_t slot = 1; slot <= GameScene::awa_max; ++slot) {
        if (bubble(slot).item_no != 3) continue;
        ASSERT_TRUE(game->tap("awa" + std::to_string(slot)));
    }
    game->ticks(4);
    shoot("bubbles_gold_burst.png");
    game->ticks(20);
    shoot("bubbles_gold_time.png");

    catchOne(2);
    log.create_log(1, 2);
    log.create_log(3, 4);
    log.create_log(2, 1);
    game->ticks(24);
    shoot("bubbles_log.png");
}

}  // namespace
}  // namespace tnd
