#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <utility>

#include "ScenarioGame.h"
#include "core/Record.h"
#include "economy/GetPoint.h"
#include "economy/GetPointKeisan.h"
#include "economy/Pro.h"
#include "engine/app/App.h"
#include "engine/display/MovieClip.h"
#include "home/EffectHooks.h"
#include "home/GameScene.h"
#include "home/Gauge.h"
#include "home/Header.h"
#include "home/HomeEffects.h"
#include "home/Reviw_pop.h"
#include "home/Houchi_pop.h"
#include "economy/KUtil.h"
#include "engine/display/TextField.h"
#include "home/JewelBoard.h"
#include "home/LogData.h"
#include "home/LogList.h"
#include "home/Pop_buy.h"
#include "home/PresentBaburu.h"
#include "home/Wakusei.h"
#include "home/Zukan_pop.h"
#include "engine/display/Stage.h"
#include "home/ListPanel.h"
#include "reward/DougaPop.h"
#include "save/MyFileObject.h"
#include "shell/AdHooks.h"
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

    // Puts popups that stay open until the test closes them in place of the stand-ins.
    struct HeldPopups;
    HeldPopups& holdPopups();
    // A record with jewel `no` unlocked at level `lv`, played on.
    void restartWithJewel(int32_t no, int32_t lv) {
        saved().list(rec::kaihouFlg)[static_cast<size_t>(no)] = 1;
        saved().list(rec::lv)[static_cast<size_t>(no)] = lv;
        saved().set(rec::tutorial_flg, 1);
        game->main().so->flush();
        restart();
    }
    // Whether no press anywhere reaches any of these nodes.
    // The blur covers all but the header; the click filter covers the header too.
    void expectNothingTakesPresses(bool header = true) {
        for (const char* node : {"Hassya_wakusei", "bar1/lvup", "bar1/_houseki", "stat_change", "toSettei", "toZentai"})
            EXPECT_FALSE(game->tap(node)) << node;
        if (!header) return;
        for (const char* node : {"help", "douga"}) EXPECT_FALSE(game->tap(node)) << node;
    }

    LoopbackAppServer server;
    TempFolder folder;
    std::unique_ptr<ScenarioGame> game;
};

struct HomeScenario::HeldPopups : EffectHooks {
    void rankUpSet(int32_t no) override { rankUpFor = no; }
    bool rankUpRelease() override {
        ++rankUpShown;
        return true;
    }
    void bookZukanSet(int32_t no) override {
        bookFor = no;
        bookOpen = true;
    }
    bool bookPlayLoop() override { return !bookOpen; }
    void videoOffer(double a) override {
        offered = a;
        amount = a;
    }
    void videoNoVideo() override { noVideo = true; }
    void videoResult() override {
        result = true;
        answer = 0;
    }
    double presentMoney() override { return std::exchange(amount, 0); }
    int32_t videoPlayLoop() override { return answer; }
    bool isAdAvailable() const override { return ready; }
    bool inPlayingVideo() const override { return playing; }
    bool playAd(std::function<void()> callback) override {
        ++plays;
        if (!accept) return false;
        viewed = std::move(callback);
        playing = true;
        return true;
    }

    int32_t rankUpFor = 0, rankUpShown = 0, bookFor = 0, plays = 0, answer = 0;
    bool bookOpen = false, noVideo = false, result = false, ready = true, playing = false, accept = true;
    double offered = 0, amount = 0;
    std::function<void()> viewed;
};

HomeScenario::HeldPopups& HomeScenario::holdPopups() {
    auto held = std::make_unique<HeldPopups>();
    HeldPopups& ref = *held;
    scene().effectHooks = std::move(held);
    return ref;
}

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
    EXPECT_EQ(saved().get(rec::review_flg), 0);
    EXPECT_EQ(scene().shoji_point(), 0);
    // The income per second counts the new jewel, and the bubbles start.
    EXPECT_GT(scene().byou_shutokusu, 0);
    EXPECT_EQ(scene().byou_shutokusu, scene().g_point->_all_byou_get());
    EXPECT_LT(scene().baburu_cnt_max, INT32_MAX);
    EXPECT_EQ(scene().baburu_cnt, 0);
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
    // The rank-up popup's figures: before and after.
    const GameScene::JewelStatus status = scene().get_jewel_status(1);
    EXPECT_EQ(status.beforeRank, 1);
    EXPECT_EQ(status.rank, 2);
    EXPECT_EQ(status.lv, 20);
    EXPECT_EQ(status.beforeTime, scene().jewel_board[1]->gauge->time_max(1));
    EXPECT_EQ(status.time, scene().jewel_board[1]->gauge->time_max(0));
    EXPECT_NE(status.beforeTime, status.time);
    // A cycle of a second or more: the figure is the points per cycle, the same at both ranks.
    EXPECT_EQ(status.point, status.beforePoint);
    EXPECT_EQ(status.point, scene().g_point->get_now_point(1));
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

// While the interstitial's idle form shows, a gem's payout is credited at a
// tenth, rounded up, like every earning of the tick. The advertising side
// is a stand-in that only reports the idle form, so the bubble can be pressed.
TEST_F(BubbleScenario, WhileTheIdleFormShowsAGemPaysATenth) {
    struct IdleFormShowing : AdHooks {
        bool idleInterstitialShowing() const override { return true; }
    };
    game->main().setAds(std::make_unique<IdleFormShowing>());
    const int32_t slot = sendOut(1);
    ASSERT_GT(slot, 0);
    game->ticks(12);
    // A tick without the gem: what production alone adds (a tenth of it).
    const double quiet = scene().shoji_point();
    game->ticks(1);
    const double producedTenth = scene().shoji_point() - quiet;
    ASSERT_TRUE(game->tap("awa" + std::to_string(slot)));
    const double gem = scene().myTap_get * scene().awa_set_gem;
    ASSERT_GT(gem, 0);
    const double before = scene().shoji_point();
    game->ticks(1);
    const double credited = scene().shoji_point() - before;
    EXPECT_LT(credited, gem);
    EXPECT_GE(credited, std::ceil(gem / 10));
    EXPECT_LE(credited, std::ceil(gem / 10) + producedTenth + 1);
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

TEST_F(HomeScenario, ALevelCostingExactlyThePointsHeldIsBoughtOnePointShortIsNot) {
    restartWithJewel(1, 5);
    const double price = scene().jewel_board[1]->nowExp;
    struct Case {
        double points;
        int32_t lv;
    } cases[] = {{price - 1, 5}, {price, 6}};
    for (const Case& c : cases) {
        scene().setShoji_point(c.points);
        // The request itself, so the look of the button cannot hide the check.
        scene().lvupNo = 1;
        scene().lvupFlg = 1;
        game->ticks(1);
        EXPECT_EQ(saved().at(rec::lv, 1), c.lv) << c.points;
        EXPECT_EQ(scene().shoji_point(), c.lv == 6 ? 0 : c.points);
    }
}

TEST_F(HomeScenario, TheSecondUnlockSavesEveryClockUpToItsMoment) {
    restartWithJewel(1, 1);
    game->ticks(17);
    scene().setShoji_point(game->main().pro->houseki_open(2));
    game->ticks(1);
    ASSERT_TRUE(game->tap("bar2/lvup"));
    game->ticks(1);
    ASSERT_EQ(saved().at(rec::kaihouFlg, 2), 1);
    // Jewel 1's saved part of a cycle is its part at the saved time.
    const double backTime = saved().get(rec::backTime);
    EXPECT_EQ(backTime, scene().playTimer);
    const GetPointKeisan& clock = scene().g_point->point_keisan[1];
    EXPECT_GT(saved().at(rec::timer, 1), 0);
    EXPECT_EQ(saved().at(rec::timer, 1), backTime + clock.choka - clock.backMs);
    EXPECT_EQ(saved().at(rec::timer, 2), 0);
    EXPECT_EQ(scene().byou_shutokusu, scene().g_point->_all_byou_get());
}

TEST_F(HomeScenario, ARankUpRunsItsFlashThenItsPopupThenItsBlur) {
    restartWithJewel(1, 19);
    HeldPopups& pops = holdPopups();
    scene().setShoji_point(1e12);
    game->ticks(1);
    ASSERT_TRUE(game->tap("bar1/lvup"));
    game->ticks(1);
    GameScene& s = scene();
    ASSERT_EQ(s.effectAnimFlg, 2);
    EXPECT_EQ(pops.rankUpFor, 1);
    EXPECT_TRUE(s.bonus_effect->visible());
    EXPECT_EQ(s.bonus_effect->currentFrame(), 2);
    EXPECT_FALSE(s.bokashi->visible());
    // The flash: 37 ticks, every press caught by the click filter.
    expectNothingTakesPresses();
    game->ticks(37);
    EXPECT_EQ(s.bonus_effect->currentFrame(), 39);
    EXPECT_EQ(pops.rankUpShown, 0);
    // The 38th tick shows the popup and the blur, and hides the header.
    game->ticks(1);
    EXPECT_EQ(pops.rankUpShown, 1);
    EXPECT_EQ(s.bonus_ok_flg, 1);
    EXPECT_TRUE(s.bokashi->visible());
    EXPECT_EQ(s.bokashi->x(), 320);
    EXPECT_FALSE(s._header->visible());
    // The blur fades in over nine ticks and takes every press on the way.
    game->ticks(4);
    EXPECT_EQ(s.bokashi->currentFrame(), 6);
    expectNothingTakesPresses();
    game->ticks(5);
    EXPECT_EQ(s.bokashi->currentFrame(), 11);
    EXPECT_TRUE(s.wakusei->visible());
    game->ticks(1);
    EXPECT_FALSE(s.wakusei->visible());
    EXPECT_FALSE(s.scroller->visible());
    game->ticks(30);
    EXPECT_EQ(s.effectAnimFlg, 2);  // held until its OK
    // OK: the blur fades out and the effect ends on the tenth tick.
    s.bonus_ok_flg = 2;
    game->ticks(9);
    EXPECT_EQ(s.effectAnimFlg, 2);
    EXPECT_EQ(s.bokashi->currentFrame(), 2);
    EXPECT_TRUE(s.wakusei->visible());
    game->ticks(1);
    EXPECT_EQ(s.effectAnimFlg, 0);
    EXPECT_EQ(s.bonus_ok_flg, 0);
    EXPECT_FALSE(s.bonus_effect->visible());
    EXPECT_EQ(s.bokashi->x(), -3000);
    EXPECT_EQ(s.click_filter->x(), -3000);
    EXPECT_TRUE(s._header->visible());
    EXPECT_TRUE(game->tap("Hassya_wakusei"));
}

TEST_F(HomeScenario, WithoutItsPopupARankUpEndsRightAfterItsFlash) {
    restartWithJewel(1, 19);
    scene().effectHooks = std::make_unique<EffectHooks>();
    scene().setShoji_point(1e12);
    game->ticks(1);
    ASSERT_TRUE(game->tap("bar1/lvup"));
    game->ticks(1 + 38);
    EXPECT_EQ(scene().bonus_ok_flg, 2);
    game->ticks(1);
    EXPECT_EQ(scene().effectAnimFlg, 0);
    EXPECT_TRUE(scene()._header->visible());
}

TEST_F(HomeScenario, ABookRequestNeverOpensOverARankUp) {
    restartWithJewel(1, 19);
    HeldPopups& pops = holdPopups();
    scene().setShoji_point(1e12);
    game->ticks(1);
    // Level-up and book in the same tick: the level first, and the book waits a tick.
    ASSERT_TRUE(game->tap("bar1/lvup"));
    ASSERT_TRUE(game->tap("bar1/_houseki"));
    game->ticks(2);
    EXPECT_EQ(scene().effectAnimFlg, 2);
    EXPECT_EQ(scene().zukanFlg, 0);
    scene().bonus_ok_flg = 2;
    game->ticks(60);
    EXPECT_EQ(scene().effectAnimFlg, 0);
    EXPECT_EQ(pops.bookFor, 0);

    // Alone, the book opens over the complete blur and closes with its fade-out.
    ASSERT_TRUE(game->tap("bar1/_houseki"));
    game->ticks(1);
    EXPECT_EQ(scene().effectAnimFlg, 7);
    EXPECT_EQ(pops.bookFor, 1);
    EXPECT_FALSE(scene()._header->visible());
    game->ticks(10);
    EXPECT_FALSE(scene().wakusei->visible());
    pops.bookOpen = false;
    game->ticks(10);
    EXPECT_EQ(scene().effectAnimFlg, 0);
    EXPECT_TRUE(scene()._header->visible());
}

TEST_F(HomeScenario, HelpOpensOverTheBlurAndNothingUnderItTakesPresses) {
    restartWithJewel(1, 1);
    const double points = 1e12;
    scene().setShoji_point(points);
    game->ticks(1);
    Header& header = *scene()._header;
    ASSERT_TRUE(game->tap("help"));
    EXPECT_EQ(scene().effectAnimFlg, 9);
    EXPECT_EQ(scene().click_filter->x(), -3000);
    game->ticks(9);
    EXPECT_FALSE(header.help_pop->visible());
    game->ticks(1);
    EXPECT_TRUE(header.help_pop->visible());
    EXPECT_FALSE(scene().wakusei->visible());
    for (const char* node : {"bar1/lvup", "bar1/_houseki", "stat_change", "toSettei", "toHome", "help"})
        EXPECT_FALSE(game->tap(node)) << node;
    game->ticks(2);
    EXPECT_EQ(saved().at(rec::lv, 1), 1);
    EXPECT_EQ(scene().shoji_point(), points);
    EXPECT_EQ(scene().gameStat, 1);
    EXPECT_EQ(game->currentScene(), "GameScene");

    ASSERT_TRUE(game->tap("toNext"));
    EXPECT_EQ(header.help_page, 2);
    ASSERT_TRUE(game->tap("toNext"));
    EXPECT_EQ(scene().effectAnimFlg, 10);
    EXPECT_FALSE(header.help_pop->visible());
    game->ticks(10);
    EXPECT_EQ(scene().effectAnimFlg, 0);
    EXPECT_EQ(scene().bokashi->x(), -3000);
    EXPECT_TRUE(game->tap("Hassya_wakusei"));

    // Not while an item popup's blur shows.
    scene().bokashi_item_set();
    header.help->setVisible(true);
    scene().help_open();
    EXPECT_EQ(scene().effectAnimFlg, 0);
}

TEST_F(HomeScenario, TheItemPopupBlurFadesInHoldsAndFadesOutInElevenTicks) {
    restartWithJewel(1, 1);
    ASSERT_TRUE(game->tap("stat_change"));
    game->ticks(30);
    ASSERT_EQ(scene().gameStat, 2);
    scene().bokashi_item_set();
    expectNothingTakesPresses(false);
    game->ticks(20);
    EXPECT_EQ(scene().bokashi->currentFrame(), 11);
    EXPECT_TRUE(scene().wakusei->visible());  // this blur never hides what is behind it
    scene().bokashi_flg = 2;
    game->ticks(10);
    EXPECT_EQ(scene().bokashi->currentFrame(), 21);
    EXPECT_EQ(scene().bokashi_flg, 2);
    game->ticks(1);
    EXPECT_EQ(scene().bokashi_flg, 0);
    EXPECT_EQ(scene().bokashi->x(), -3000);
    EXPECT_EQ(scene().bokashi->currentFrame(), 2);
}

// From jewel 6 on, the review request follows the discovery behind the blur, once.
TEST_F(HomeScenario, TheSixthDiscoveryAsksForAReviewOnce) {
    restartWithJewel(5, 1);
    // The real review popup behind a book that closes at once.
    struct BookClosesAtOnce : HomeEffects {
        using HomeEffects::HomeEffects;
        void bookSet(int32_t) override {}
        void bookZukanSet(int32_t) override {}
        void bookShow() override {}
        bool bookPlayLoop() override { return true; }
    };
    GameScene& s = scene();
    s.effectHooks = std::make_unique<BookClosesAtOnce>(
        *dynamic_cast<DougaPop*>(s.getChildByName("douga_rew")), *dynamic_cast<Pop_buy*>(s.getChildByName("buy_pop")),
        *dynamic_cast<Zukan_pop*>(s.getChildByName("zukan_pop")), *dynamic_cast<Reviw_pop*>(s.getChildByName("rev_pop")));
    EXPECT_EQ(saved().get(rec::review_flg), 0);
    scene().setShoji_point(game->main().pro->houseki_open(6));
    game->ticks(1);
    scene().lvupNo = 6;  // its panel is below the list's fold
    scene().lvupFlg = 1;
    game->ticks(1);
    EXPECT_EQ(saved().at(rec::kaihouFlg, 6), 1);
    EXPECT_EQ(saved().get(rec::review_flg), 1);
    EXPECT_EQ(scene().effectAnimFlg, 1);
    game->ticks(1);
    EXPECT_EQ(scene().effectAnimFlg, 8);  // the book stand-in closed at once
    // The review request opens; its close button ends it, and the blur fades out.
    game->ticks(Reviw_pop::anim_max);
    EXPECT_EQ(saved().get(rec::review_flg), 1);
    ASSERT_TRUE(game->tap("rev_pop/_in/toClose"));
    game->ticks(Reviw_pop::anim_end - Reviw_pop::anim_max + 1);
    game->ticks(GameScene::bokashi_anim_max);
    EXPECT_EQ(scene().effectAnimFlg, 0);
    EXPECT_EQ(saved().get(rec::review_flg), 2);
    EXPECT_TRUE(scene()._header->visible());
}

// Should a press get past the blur, the handlers themselves still refuse while an effect runs.
TEST_F(HomeScenario, PressesThroughAnOverlayStartNothing) {
    restartWithJewel(1, 19);
    holdPopups();
    scene().setShoji_point(1e12);
    game->ticks(1);
    ASSERT_TRUE(game->tap("bar1/lvup"));
    game->ticks(40);
    ASSERT_EQ(scene().effectAnimFlg, 2);
    struct Case {
        const char* name;
        int32_t effect;
        int32_t item;
    } cases[] = {{"rank-up", 2, 0}, {"item popup", 0, 1}};
    for (const Case& c : cases) {
        GameScene& s = scene();
        s.effectAnimFlg = c.effect;
        s.bokashi_flg = c.item;
        // As if the overlay let presses through.
        for (MovieClip* overlay : {s.bokashi, s.click_filter}) overlay->setMouseEnabled(false);
        for (const char* node : {"bar1/lvup", "bar1/_houseki", "stat_change", "toSettei"})
            EXPECT_TRUE(game->tap(node)) << c.name << " " << node;
        EXPECT_EQ(s.lvupFlg, 0) << c.name;
        EXPECT_EQ(s.zukanFlg, 0) << c.name;
        EXPECT_EQ(s.moveFlg, 0) << c.name;
        EXPECT_EQ(s.effectAnimFlg, c.effect) << c.name;
        game->ticks(1);
        EXPECT_EQ(game->currentScene(), "GameScene") << c.name;
        EXPECT_EQ(saved().at(rec::lv, 1), 20) << c.name;
        for (MovieClip* overlay : {s.bokashi, s.click_filter}) overlay->setMouseEnabled(true);
    }
}

// The offer asks for one video; its reward comes once, and late it is still paid.
TEST_F(HomeScenario, TheVideoOfferAsksOnceAndPaysOnlyAWatchedVideo) {
    restartWithJewel(1, 1);
    HeldPopups& pops = holdPopups();
    game->ticks(20);
    ASSERT_EQ(scene()._header->mireruFlg, 2);
    double before = scene().shoji_point();

    // Refused by the service: the offer ends at once, unpaid.
    pops.accept = false;
    ASSERT_TRUE(game->tap("douga"));
    EXPECT_EQ(scene().effectAnimFlg, 3);
    EXPECT_EQ(pops.offered, scene().g_point->_douga_re_get());
    ASSERT_GT(pops.offered, 100);
    game->ticks(10);
    ASSERT_FALSE(scene().wakusei->visible());  // behind the complete blur
    pops.answer = 1;
    game->ticks(1);
    EXPECT_EQ(pops.plays, 1);
    EXPECT_EQ(scene().effectAnimFlg, 0);
    EXPECT_EQ(scene().bokashi->x(), -3000);
    EXPECT_TRUE(scene().wakusei->visible());
    EXPECT_TRUE(scene().scroller->visible());

    // A video that stops without its reward: no second request, the offer fades out unpaid.
    pops.accept = true;
    pops.answer = 0;
    ASSERT_TRUE(game->tap("douga"));
    game->ticks(3);
    pops.answer = 1;
    game->ticks(2);
    EXPECT_EQ(pops.plays, 2);
    EXPECT_EQ(scene().click_filter->x(), 320);  // nothing is pressed under the video
    game->ticks(5);
    pops.playing = false;
    game->ticks(10);
    EXPECT_EQ(pops.plays, 2);
    EXPECT_EQ(scene().effectAnimFlg, 0);
    EXPECT_LT(scene().shoji_point() - before, pops.offered);  // production only

    // Watched: the result, the amount once, the 20-minute wait.
    pops.answer = 0;
    ASSERT_TRUE(game->tap("douga"));
    const double amount = pops.offered;
    pops.answer = 1;
    game->ticks(1);
    before = scene().shoji_point();
    pops.viewed();
    pops.playing = false;
    EXPECT_EQ(scene().effectAnimFlg, 4);
    EXPECT_TRUE(pops.result);
    EXPECT_EQ(scene().shoji_point() - before, amount);
    EXPECT_EQ(scene()._header->mireruFlg, 0);
    EXPECT_EQ(saved().get(rec::douga_backTime), scene().playTimer);
    pops.answer = 1;
    game->ticks(10);
    EXPECT_EQ(scene().effectAnimFlg, 0);
    EXPECT_EQ(pops.plays, 3);

    // A late reward during the help: paid, and the help goes on.
    ASSERT_TRUE(game->tap("help"));
    game->ticks(3);
    pops.amount = 500;
    before = scene().shoji_point();
    pops.viewed();
    EXPECT_EQ(scene().effectAnimFlg, 9);
    EXPECT_EQ(scene().shoji_point() - before, 500);
    EXPECT_EQ(pops.amount, 0);
}

// The whole road over the desktop player: the offer, the advertisement
// watched to its end, the result, paid once, and the 20:00 wait.
TEST_F(HomeScenario, AVideoWatchedToItsEndPaysTheOfferOnce) {
    restartWithJewel(1, 1);
    game->ticks(20);
    ASSERT_EQ(scene()._header->mireruFlg, 2);
    ASSERT_TRUE(game->tap("douga"));
    ASSERT_EQ(scene().effectAnimFlg, 3);
    const double amount = scene().g_point->_douga_re_get();
    game->ticks(12);
    ASSERT_TRUE(game->tap("douga_rew/_in/toOK"));
    game->ticks(2);
    ASSERT_TRUE(game->find("video/skip"));
    EXPECT_EQ(scene().click_filter->x(), 320);
    const double before = scene().shoji_point();
    int ticks = 0;
    while (scene().effectAnimFlg == 3 && ticks < 20 * 24) {
        game->ticks(1);
        ++ticks;
    }
    ASSERT_EQ(scene().effectAnimFlg, 4);
    EXPECT_EQ(scene()._header->mireruFlg, 0);
    EXPECT_LT(scene().shoji_point() - before - amount, amount / 100);  // the reward, and production beside it
    EXPECT_GE(scene().shoji_point() - before, amount);
    game->ticks(24);  // the video closes; the result opens
    const double paid = scene().shoji_point();
    ASSERT_TRUE(game->tap("douga_rew/_in/toOK"));
    game->ticks(12);
    EXPECT_EQ(scene().effectAnimFlg, 0);
    EXPECT_LT(scene().shoji_point() - paid, amount / 100);  // nothing more
}

// Pictures of the overlays for looking at by eye, not a check:
//   test_scenario --gtest_also_run_disabled_tests --gtest_filter='*OverlayScreenshots'
// writes home_rankup_flash.png, home_rankup_blur.png, home_help.png and
// home_video_offer.png into $TND_SHOT_DIR (default /tmp).
TEST_F(HomeScenario, DISABLED_OverlayScreenshots) {
    const char* dir = std::getenv("TND_SHOT_DIR");
    const std::string folder = dir ? dir : "/tmp";
    auto shoot = [&](const char* name) {
        std::string error;
        ASSERT_TRUE(game->session().app().saveScreenshot(folder + "/" + name, error)) << error;
    };
    restartWithJewel(1, 19);
    saved().list(rec::kaihouFlg)[2] = 1;
    saved().list(rec::lv)[2] = 7;
    game->main().so->flush();
    restart();
    holdPopups();
    scene().setShoji_point(1e12);
    game->ticks(1);
    ASSERT_TRUE(game->tap("bar1/lvup"));
    game->ticks(20);
    shoot("home_rankup_flash.png");
    game->ticks(18 + 6);
    shoot("home_rankup_blur.png");
    scene().bonus_ok_flg = 2;
    game->ticks(12);
    ASSERT_TRUE(game->tap("help"));
    game->ticks(12);
    shoot("home_help.png");
    ASSERT_TRUE(game->tap("toNext"));
    ASSERT_TRUE(game->tap("toNext"));
    game->ticks(12);
    // The real video popup in place of the held stand-ins.
    auto* douga_rew = dynamic_cast<DougaPop*>(scene().getChildByName("douga_rew"));
    auto* rev_pop = dynamic_cast<Reviw_pop*>(scene().getChildByName("rev_pop"));
    ASSERT_NE(douga_rew, nullptr);
    ASSERT_NE(rev_pop, nullptr);
    auto* buy_pop = dynamic_cast<Pop_buy*>(scene().getChildByName("buy_pop"));
    auto* zukan_pop = dynamic_cast<Zukan_pop*>(scene().getChildByName("zukan_pop"));
    ASSERT_TRUE(buy_pop && zukan_pop);
    scene().effectHooks = std::make_unique<HomeEffects>(*douga_rew, *buy_pop, *zukan_pop, *rev_pop);
    ASSERT_TRUE(game->tap("douga"));
    game->ticks(22);
    shoot("home_video_offer.png");
}

}  // namespace
}  // namespace tnd
