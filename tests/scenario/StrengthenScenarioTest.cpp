/*
 * Plays the strengthen screen by presses: from the home screen onto the planet map, through the
 * buy popup, the result popup and back, with boosts, idle earnings, help and the video offer on
 * the way. The helpers go in a fixed order: enter() gives the points and changes the scene,
 * openPopup() waits until the popup takes an answer, closeResult() waits until the map has
 * settled. To begin from a prepared record, a test writes into the live one, flushes it and
 * restarts, unless the load itself would alter the values. The references from home() and scene()
 * hold for the current scene alone.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "ScenarioGame.h"
#include "core/GameConstants.h"
#include "core/Record.h"
#include "economy/GetPoint.h"
#include "economy/Pro.h"
#include "engine/app/App.h"
#include "input/MyScroll.h"
#include "engine/display/MovieClip.h"
#include "home/EffectHooks.h"
#include "home/GameScene.h"
#include "home/Header.h"
#include "home/Houchi_pop.h"
#include "save/MyFileObject.h"
#include "shell/Main.h"
#include "shell/SceneController.h"
#include "shell/ShareHooks.h"
#include "upgrades/KaihouZumi.h"
#include "upgrades/KyoukaZentai.h"
#include "upgrades/Wakusei_kanryo.h"
#include "upgrades/Wakusei_scroll.h"
#include "upgrades/wakusei_buy.h"

namespace tnd {
namespace {

// The whole game played into the strengthen screen and on its planet map,
// by presses on the nodes the screen shows.
class StrengthenScenario : public ::testing::Test {
protected:
    void SetUp() override { start(); }
    // A failed ASSERT in a helper leaves just that helper, and a test that called it goes on; the
    // first failure printed is the one to read.
    void start() {
        game = std::make_unique<ScenarioGame>(server, folder.path());
        ASSERT_GE(game->ticksUntilStarted("GameScene"), 0);
        game->ticks(8);
    }
    void restart() {
        // The old game must go first: it holds the data folder, and make_unique in start() builds
        // the new game before it would replace the old one.
        game.reset();
        start();
    }
    // The cast gives null for another scene, so call this only while the home scene is current.
    GameScene& home() { return *dynamic_cast<GameScene*>(game->main().sceneController->getStartScene()); }
    KyoukaZentai& scene() {
        return *dynamic_cast<KyoukaZentai*>(game->main().sceneController->getStartScene());
    }
    // Returned by value, yet writes through it reach the live record: tests change list entries
    // this way and then flush.
    Record saved() { return game->main().saveData(); }
    // The states are 0 for locked, 1 for buyable and 2 for bought; planets are counted from 1.
    int32_t planet(int32_t p) { return saved().at(rec::wakusei_kaihou, static_cast<size_t>(p)); }
    // Walks from the home screen into the strengthen screen holding `points`.
    void enter(double points) {
        home().setShoji_point(points);
        ASSERT_TRUE(game->tap("toZentai"));
        ASSERT_GE(game->ticksUntilStarted("KyoukaZentai"), 0);
        // The map springs back to its top.
        game->ticks(60);
    }
    // A record with jewel 1 discovered, played on from a restart.
    void restartWithJewel() {
        saved().list(rec::kaihouFlg)[1] = 1;
        saved().set(rec::tutorial_flg, 1);
        // Without the flush the restart would read the folder as it was before the two writes.
        game->main().so->flush();
        restart();
    }
    wakusei_buy& buyPop() { return *scene().buy_pop; }
    MovieClip& waku(int32_t p) { return *scene().scroller->waku[static_cast<size_t>(p)]; }
    // Opens the popup of planet p and lets it finish opening.
    void openPopup(int32_t p) {
        // Names are compared whole, so waku1 does not find waku10.
        ASSERT_TRUE(game->tap("waku" + std::to_string(p)));
        ASSERT_TRUE(buyPop().isOpen());
        game->ticks(20);
        ASSERT_EQ(buyPop().state, wakusei_buy::Waiting);
    }
    // Runs until the result popup answers its buttons, presses OK and lets the map settle.
    void closeResult() {
        // Looks after each tick, for 300 ticks at most, so the length of the animation need not be
        // known here.
        for (int i = 0; i < 300 && !scene().kanryou_pop->buttons; ++i) game->ticks(1);
        ASSERT_TRUE(game->tap("kanryou_pop/_in/toOk"));
        game->ticks(2);
        // 2 shows that OK was taken; a share press leaves it at 0.
        ASSERT_EQ(scene().kanryou_pop->close_flg, 2);
        game->ticks(120);
        ASSERT_FALSE(scene().mapBusy());
    }

    LoopbackAppServer server;
    TempFolder folder;
    // Declared last and so destroyed first, while the server and the folder still exist.
    std::unique_ptr<ScenarioGame> game;
};

TEST_F(StrengthenScenario, AFreshMapShowsPlanetOneBuyableWithItsTagAndTheRestLocked) {
    enter(0);
    // The frame of a planet shows its state: 4 buyable, 2 locked, 1 bought.
    EXPECT_EQ(waku(1).currentFrame(), 4);
    EXPECT_TRUE(scene().scroller->kingaku[1]->visible());
    for (int32_t p = 2; p <= game::wakusei_kazu; ++p) {
        EXPECT_EQ(waku(p).currentFrame(), 2) << p;
        EXPECT_FALSE(scene().scroller->kingaku[static_cast<size_t>(p)]->visible()) << p;
    }
    EXPECT_EQ(scene().tuto_flg, 1);
    EXPECT_EQ(scene().tuto_stat, 4);
}

// A record that holds a bought planet with a locked far end (a run ended
// between the purchase and its lines) opens that planet again.
TEST_F(StrengthenScenario, ABoughtPlanetsFarEndsAreBuyableWhateverTheRecordLost) {
    saved().list(rec::wakusei_kaihou)[1] = 2;
    game->main().so->flush();
    restart();
    enter(0);
    EXPECT_EQ(planet(2), 1);
    EXPECT_EQ(planet(3), 1);
    // Opening reaches one line on from a bought planet and no further: planet 4 stays locked.
    EXPECT_EQ(planet(4), 0);
    EXPECT_EQ(waku(2).currentFrame(), 4);
    EXPECT_EQ(waku(3).currentFrame(), 4);
}

// The store clamps what it loads; states written into the live record since are not.
TEST_F(StrengthenScenario, StatesOutsideTheGraphShowAsLocked) {
    Value::IntList& planets = saved().list(rec::wakusei_kaihou);
    planets[2] = -1;
    planets[3] = 7;
    // A large sum, to leave the state as the one reason for a refusal.
    enter(1e30);
    EXPECT_EQ(scene().kaihouKosu, 0);
    for (int32_t p : {2, 3}) {
        EXPECT_EQ(waku(p).currentFrame(), 2) << p;
        ASSERT_TRUE(game->tap("waku" + std::to_string(p)));
        EXPECT_EQ(buyPop().form, 2) << p;
        game->ticks(20);
        ASSERT_TRUE(game->tap("buy_pop/toOk"));
        game->ticks(14);
    }
    scene().buy_bonus(3);
    // The refused purchase leaves the odd value as it was and does not correct it.
    EXPECT_EQ(planet(3), 7);
}

TEST_F(StrengthenScenario, PlanetOneAtExactlyItsPriceOpensTwoAndThreeAndFlushesThePricePaid) {
    // Taken from the game's own table, so the test follows a change of price.
    const double price = game->main().pro->wakusei_kaihou_money[1];
    enter(price);
    openPopup(1);
    EXPECT_TRUE(buyPop().kau_ok);
    // The number grows with a flush, so the tests use it to see whether one took place.
    const int32_t flushes = game->main().so->loaded_iterator();
    ASSERT_TRUE(game->tap("buy_pop/toOk"));
    game->ticks(12);
    EXPECT_FALSE(buyPop().isOpen());
    EXPECT_EQ(planet(1), 2);
    EXPECT_EQ(planet(2), 1);
    EXPECT_EQ(planet(3), 1);
    for (int32_t p = 4; p <= game::wakusei_kazu; ++p) EXPECT_EQ(planet(p), 0) << p;
    EXPECT_GT(game->main().so->loaded_iterator(), flushes);
    // The flush carried the points after the price and the planets opened.
    EXPECT_EQ(saved().get(rec::shoji_point), 0);
    EXPECT_EQ(scene().shoji_point(), 0);
    EXPECT_EQ(game->main().pro->wakuseiKazu, 1);
    // Bought before any jewel was found: the tutorial sends the player home.
    EXPECT_EQ(scene().tuto_stat, 6);

    closeResult();
    EXPECT_EQ(waku(1).currentFrame(), 1);
    EXPECT_EQ(waku(2).currentFrame(), 4);
    EXPECT_EQ(waku(3).currentFrame(), 4);
    EXPECT_TRUE(scene().scroller->kingaku[2]->visible());
    // Planet 1 has two lines, to 2 and to 3, and both must have grown to their end.
    EXPECT_EQ(scene().scroller->line[1]->currentFrame(), KyoukaZentai::kLineEnd);
    EXPECT_EQ(scene().scroller->line[2]->currentFrame(), KyoukaZentai::kLineEnd);
    // The blur and the click filter are gone: the map answers again.
    EXPECT_EQ(scene().bokashi->x(), game::parkedX);
    EXPECT_TRUE(game->tap("waku2"));
    EXPECT_TRUE(buyPop().isOpen());
}

TEST_F(StrengthenScenario, OnePointShortRefusesAndChangesNothingUntilThePointsArrive) {
    const double price = game->main().pro->wakusei_kaihou_money[1];
    enter(price - 1);
    openPopup(1);
    EXPECT_FALSE(buyPop().kau_ok);
    // Frame 2 is the button's refusing look, frame 1 the one that buys.
    EXPECT_EQ(buyPop().toOk->currentFrame(), 2);
    const int32_t flushes = game->main().so->loaded_iterator();
    // The press does reach the button; 15 ticks are more than the 12 in which an accepted purchase
    // closes the popup.
    ASSERT_TRUE(game->tap("buy_pop/toOk"));
    game->ticks(15);
    EXPECT_EQ(buyPop().state, wakusei_buy::Waiting);
    EXPECT_EQ(planet(1), 1);
    EXPECT_EQ(scene().shoji_point(), price - 1);
    // A refused press must not flush the record either.
    EXPECT_EQ(game->main().so->loaded_iterator(), flushes);

    // The points reach the price while the popup is open: it enables itself.
    scene().setShoji_point(price);
    // The open popup compares points and price again as it runs, so one tick is enough.
    game->ticks(1);
    EXPECT_TRUE(buyPop().kau_ok);
    EXPECT_EQ(buyPop().toOk->currentFrame(), 1);
    DisplayObject* go = buyPop().toOk->getChildByName("go");
    EXPECT_TRUE(go->visible()) << buyPop().toOk->visible() << " " << buyPop().visible() << " " << buyPop().x();
    ASSERT_TRUE(game->tap("buy_pop/toOk"));
    game->ticks(12);
    EXPECT_EQ(planet(1), 2);
}

TEST_F(StrengthenScenario, ALockedPlanetShowsTheCannotBuyFormAndADismissChangesNothing) {
    enter(1e30);
    ASSERT_TRUE(game->tap("waku2"));
    EXPECT_EQ(buyPop().form, 2);
    EXPECT_EQ(buyPop().now_no, 2);
    game->ticks(20);
    ASSERT_TRUE(game->tap("buy_pop/toOk"));
    game->ticks(12);
    EXPECT_FALSE(buyPop().isOpen());
    EXPECT_EQ(planet(2), 0);
    EXPECT_EQ(scene().shoji_point(), 1e30);
}

TEST_F(StrengthenScenario, TheOpenBuyPopupTakesEveryPressAndBuysOnlyItsOwnPlanet) {
    // Planet 2 is made buyable so that a press leaking through the popup would have something to
    // act on.
    saved().list(rec::wakusei_kaihou)[2] = 1;
    game->main().so->flush();
    restart();
    const double price = game->main().pro->wakusei_kaihou_money[1];
    enter(price);
    openPopup(1);
    // The map behind the popup cannot be reached.
    EXPECT_FALSE(game->tap("waku2"));
    EXPECT_FALSE(game->tap("toHome"));
    EXPECT_EQ(scene().now_select, 1);
    ASSERT_TRUE(game->tap("buy_pop/toOk"));
    game->ticks(12);
    EXPECT_EQ(planet(1), 2);
    EXPECT_EQ(planet(2), 1);
    EXPECT_EQ(scene().shoji_point(), 0);
}

TEST_F(StrengthenScenario, APurchaseTestsThePlanetAndThePointsAgain) {
    enter(5);
    struct Case {
        int32_t p;
        const char* why;
    };
    // Planet 2 is locked; planet 1 costs more than the points.
    for (const Case& c : {Case{2, "locked"}, Case{1, "dearer than the points"}}) {
        // Called past the popup and its disabled button, so the scene's own checks are what
        // refuses.
        scene().buy_bonus(c.p);
        EXPECT_EQ(planet(c.p), c.p == 1 ? 1 : 0) << c.why;
        EXPECT_EQ(scene().shoji_point(), 5) << c.why;
    }
}

TEST_F(StrengthenScenario, TheTapRuleOnTheMap) {
    enter(0);
    struct Case {
        int held;   // ticks between press and release
        double dy;  // travel
        bool opens;
    };
    // The limits lie at 4 ticks and 10 units: both at once still count as a tap, while 5 ticks or
    // 11 units up or down do not.
    for (const Case& c : {Case{0, 0, true}, Case{4, 10, true}, Case{5, 0, false}, Case{0, 11, false},
                          Case{0, -11, false}}) {
        ASSERT_TRUE(game->pressHoldRelease("waku1", c.held, c.dy));
        EXPECT_EQ(buyPop().isOpen(), c.opens) << c.held << " ticks, " << c.dy << " units";
        if (!buyPop().isOpen()) continue;
        game->ticks(20);
        ASSERT_TRUE(game->tap("buy_pop/toClose"));
        game->ticks(12);
        ASSERT_FALSE(buyPop().isOpen());
    }
}

TEST_F(StrengthenScenario, ABoughtPlanetsBubbleOpensAndClosesOnTwoTaps) {
    enter(game->main().pro->wakusei_kaihou_money[1]);
    openPopup(1);
    ASSERT_TRUE(game->tap("buy_pop/toOk"));
    game->ticks(12);
    closeResult();
    KaihouZumi& bubble = *scene().scroller->kounyu_zumi;
    // For a bought planet the tap goes to the bubble; its state is 2 when open and 0 when closed.
    ASSERT_TRUE(game->tap("waku1"));
    EXPECT_FALSE(buyPop().isOpen());
    game->ticks(12);
    EXPECT_EQ(bubble.state, 2);
    EXPECT_EQ(bubble.now_no, 1);
    EXPECT_DOUBLE_EQ(bubble.scaleX(), 1);
    ASSERT_TRUE(game->tap("waku1"));
    game->ticks(12);
    EXPECT_EQ(bubble.state, 0);
}

TEST_F(StrengthenScenario, TheTutorialStepFollowsThePointsWithoutReopening) {
    // 9 and 10 are the two sides of the step: 4 becomes 5 at ten points.
    enter(9);
    EXPECT_EQ(scene().tuto_stat, 4);
    scene().setShoji_point(10);
    game->ticks(1);
    EXPECT_EQ(scene().tuto_stat, 5);
}

TEST_F(StrengthenScenario, TheBonusAppliesOnTheHomeScreen) {
    const double before = game->main().pro->myTap_point;
    enter(game->main().pro->wakusei_kaihou_money[1]);
    // The test rests on planet 1 raising the tap value; should the table give it another type, it
    // stops here.
    ASSERT_EQ(game->main().pro->bonus_array[1].type, 1);
    openPopup(1);
    ASSERT_TRUE(game->tap("buy_pop/toOk"));
    game->ticks(12);
    closeResult();
    const double tapValue = game->main().pro->myTap_point;
    EXPECT_GT(tapValue, before);
    ASSERT_TRUE(game->tap("toHome"));
    ASSERT_GE(game->ticksUntilStarted("GameScene"), 0);
    game->ticks(8);
    const double points = home().shoji_point();
    ASSERT_TRUE(game->tap("Hassya_wakusei"));
    game->ticks(1);
    EXPECT_DOUBLE_EQ(home().shoji_point() - points, tapValue);
}

TEST_F(StrengthenScenario, ProductionHereEqualsTheHomeScreensOverTheSameTime) {
    restartWithJewel();
    const double value = game->main().pro->houseki_point(1);
    const int ticks = game::fps * 30;
    const double homeStart = home().shoji_point();
    game->ticks(ticks);
    const double onHome = home().shoji_point() - homeStart;
    // Without this, two screens that pay nothing would pass as equal.
    ASSERT_GT(onHome, 0);
    enter(home().shoji_point());
    const double start = scene().shoji_point();
    game->ticks(ticks);
    const double here = scene().shoji_point() - start;
    // The same cycles, give or take the one under way at either start.
    EXPECT_NEAR(here, onHome, value);
}

TEST_F(StrengthenScenario, ATwoMinuteSuspendHerePaysAndShowsTheIdlePopup) {
    restartWithJewel();
    enter(0);
    game->ticks(2);
    const double before = scene().shoji_point();
    game->deactivate();
    // Two minutes are well below the 900 s that would send the player back to the title.
    game->moveWall(120000);
    game->activate();
    game->ticks(1);
    // The resume's interstitial stands over the screen until closed.
    ASSERT_TRUE(game->tap("InterAdMC/close_btn"));
    // The cycle length is in milliseconds like the 120000; one cycle is taken off below because
    // the suspend need not begin on a cycle's edge.
    const double cycles = 120000 / game->main().pro->houseki_sec(1);
    EXPECT_GE(scene().shoji_point() - before, game->main().pro->houseki_point(1) * (cycles - 1));
    // The number tells which overlay is up: 1 the video offer, 2 its reward, 3 help, 5 the idle
    // popup and 0 none.
    EXPECT_EQ(scene().effectAnimFlg, 5);
    game->ticks(30);
    EXPECT_TRUE(scene().houchi_pop->visible());
    // OK closes it, and the blur and the filter go with the overlay.
    for (int i = 0; i < 60 && !game->tap("houchi_pop/_in/toOK"); ++i) game->ticks(1);
    game->ticks(40);
    EXPECT_EQ(scene().effectAnimFlg, 0);
    EXPECT_EQ(scene().bokashi->x(), game::parkedX);
    EXPECT_EQ(scene().click_filter->x(), game::parkedX);
    EXPECT_TRUE(game->tap("waku1"));
}

TEST_F(StrengthenScenario, AnIdlePopupWaitsForAnOpenBuyPopup) {
    restartWithJewel();
    enter(0);
    openPopup(1);
    game->deactivate();
    game->moveWall(120000);
    game->activate();
    game->ticks(3);
    ASSERT_TRUE(game->tap("InterAdMC/close_btn"));
    EXPECT_EQ(scene().effectAnimFlg, 0);
    // The idle popup is held back and marked here; closing the buy popup lets it open.
    EXPECT_EQ(scene().houchiFlg, 1);
    ASSERT_TRUE(game->tap("buy_pop/toClose"));
    game->ticks(14);
    EXPECT_EQ(scene().effectAnimFlg, 5);
}

TEST_F(StrengthenScenario, HelpClosedHereLeavesNoBlurOrFilterBehind) {
    enter(0);
    scene().help_open();
    game->ticks(14);
    ASSERT_EQ(scene().effectAnimFlg, 3);
    EXPECT_EQ(scene().click_filter->x(), game::parkedX);  // the help pages take presses
    scene().help_close();
    game->ticks(14);
    EXPECT_EQ(scene().effectAnimFlg, 0);
    EXPECT_EQ(scene().bokashi->x(), game::parkedX);
    EXPECT_EQ(scene().click_filter->x(), game::parkedX);
    EXPECT_TRUE(game->tap("waku1"));
}

TEST_F(StrengthenScenario, APlanetReachedAgainByASecondLineKeepsItsLook) {
    // Planet 8 is at the end of line 7 (from 5, bought) and line 8 (from 6).
    Value::IntList& planets = saved().list(rec::wakusei_kaihou);
    // Planet 8 is bought through 5, so buying 6 runs a line to a planet that must not fall back to
    // buyable.
    for (size_t p : {1, 2, 3, 4, 5, 8}) planets[p] = 2;
    planets[6] = 1;
    planets[7] = 1;
    game->main().so->flush();
    restart();
    enter(1e30);
    EXPECT_EQ(waku(8).currentFrame(), 1);
    scene().buy_bonus(6);
    closeResult();
    EXPECT_EQ(planet(6), 2);
    EXPECT_EQ(planet(8), 2);
    EXPECT_EQ(waku(8).currentFrame(), 1);
    // No animation may be set going for a planet that is already bought.
    EXPECT_EQ(scene().waku_anim[8], KyoukaZentai::AnimNone);
    EXPECT_FALSE(scene().scroller->kingaku[8]->visible());
}

TEST_F(StrengthenScenario, ShareSendsTheResultPopupsOwnPlanet) {
    struct Recorder : ShareHooks {
        void _send_for_image(const std::string& text, const std::shared_ptr<BitmapData>& picture) override {
            sent = text;
            hadPicture = picture != nullptr;
        }
        std::string sent;
        bool hadPicture = false;
    };
    auto recorder = std::make_unique<Recorder>();
    // Taken before the move; the object keeps its address when the game becomes its owner.
    Recorder& share = *recorder;
    game->main().setShare(std::move(recorder));
    Pro& pro = *game->main().pro;
    // Kept from the start, since the later shosai_mes call asks for another text.
    const std::string own = pro.shosai_mes(pro.bonus_array[1].type, pro.bonus_array[1].ordinal);
    enter(pro.wakusei_kaihou_money[1]);
    openPopup(1);
    ASSERT_TRUE(game->tap("buy_pop/toOk"));
    game->ticks(12);
    for (int i = 0; i < 300 && !scene().kanryou_pop->buttons; ++i) game->ticks(1);
    // Another description was produced since (another popup).
    pro.shosai_mes(5, 3);
    ASSERT_TRUE(game->tap("kanryou_pop/_in/toTweet"));
    EXPECT_NE(share.sent.find(own), std::string::npos) << share.sent;
    EXPECT_TRUE(share.hadPicture);
    EXPECT_EQ(scene().kanryou_pop->close_flg, 0);  // the popup stays open
}

TEST_F(StrengthenScenario, RestoredBoostsAreCappedAsOnTheHomeScreen) {
    // Written after the home screen's own save at the press, before this screen reads them.
    ASSERT_TRUE(game->tap("toZentai"));
    saved().set(rec::gold_time, 1000000);
    saved().set(rec::auto_time, 1e12);
    ASSERT_GE(game->ticksUntilStarted("KyoukaZentai"), 0);
    // The limits are applied as the scene takes over the record, so no restart is needed here.
    EXPECT_LE(scene().allUp, game::goldTimeMax);
    EXPECT_LE(scene().autoTap, scene().awa_set_auto);
}

// The video popup and service as a test drives them.
struct HeldVideo : EffectHooks {
    // The test holds both ends: it sets answer to 1 for a yes, and it calls viewed, kept from
    // playAd, when the video has been watched to its end.
    void videoOffer(double a) override { amount = a; }
    void videoResult() override {
        result = true;
        answer = 0;
    }
    // Hands the amount out once; a second call gives 0.
    double presentMoney() override { return std::exchange(amount, 0); }
    int32_t videoPlayLoop() override { return answer; }
    bool isAdAvailable() const override { return true; }
    bool inPlayingVideo() const override { return playing; }
    bool playAd(std::function<void()> callback) override {
        ++plays;
        viewed = std::move(callback);
        playing = true;
        return true;
    }
    int32_t answer = 0, plays = 0;
    bool playing = false, result = false;
    double amount = 0;
    std::function<void()> viewed;
};

TEST_F(StrengthenScenario, AutoTapsLeftFromHomeKeepTappingHere) {
    ASSERT_TRUE(game->tap("toZentai"));
    // Written after the press, as the home screen's save at that moment would overwrite it.
    saved().set(rec::auto_time, 30.0);
    ASSERT_GE(game->ticksUntilStarted("KyoukaZentai"), 0);
    const double start = scene().shoji_point();
    const double left = scene().autoTap;
    ASSERT_EQ(left, 30);
    game->ticks(game::fps * 5);
    const double taps = left - scene().autoTap;
    // Four taps in five seconds allow for a rate of about one a second with an interval under way.
    EXPECT_GE(taps, 4);
    EXPECT_DOUBLE_EQ(scene().shoji_point() - start, taps * scene().myTap_get);
    // Left with the taps that remain.
    const double remaining = scene().autoTap;
    ASSERT_TRUE(game->tap("toHome"));
    // Read with no tick after the press, so the press itself must have saved the rest.
    EXPECT_EQ(saved().get(rec::auto_time), remaining);
}

TEST_F(StrengthenScenario, TheVideoOfferAsksOnceAndPaysOnce) {
    restartWithJewel();
    enter(0);
    auto held = std::make_unique<HeldVideo>();
    HeldVideo& video = *held;
    scene().effectHooks = std::move(held);
    for (int i = 0; i < 200 && !game->tap("douga"); ++i) game->ticks(1);
    ASSERT_EQ(scene().effectAnimFlg, 1);
    ASSERT_GT(video.amount, 0);
    // A copy, because the HeldVideo behind video is destroyed when the hooks are replaced.
    const double reward = video.amount;
    game->ticks(12);
    video.answer = 1;
    game->ticks(1);
    EXPECT_EQ(video.plays, 1);
    // Given up before its end: the popup still answers 1, yet nothing is asked again.
    video.playing = false;
    game->ticks(3);
    EXPECT_EQ(video.plays, 1);
    game->ticks(12);
    EXPECT_EQ(scene().effectAnimFlg, 0);
    EXPECT_EQ(scene().click_filter->x(), game::parkedX);

    // A second offer, watched to its end, pays its amount once.
    scene().effectHooks = std::make_unique<HeldVideo>();
    HeldVideo& second = *dynamic_cast<HeldVideo*>(scene().effectHooks.get());
    // Brings the offer back at once, instead of the wait of up to 200 ticks above.
    scene()._header->mireruFlg = 2;
    ASSERT_TRUE(game->tap("douga"));
    game->ticks(12);
    second.answer = 1;
    game->ticks(1);
    // Read right before the callback with no tick between, so jewel production cannot mix into the
    // difference.
    const double before = scene().shoji_point();
    second.playing = false;
    second.viewed();
    EXPECT_EQ(scene().effectAnimFlg, 2);
    // The tolerance is relative, for the rounding of a sum; the second offer is expected to pay as
    // much as the first.
    EXPECT_NEAR(scene().shoji_point() - before, reward, reward * 1e-9);
    second.viewed();
    EXPECT_NEAR(scene().shoji_point() - before, reward, reward * 1e-9);
    second.answer = 1;
    game->ticks(14);
    EXPECT_EQ(scene().effectAnimFlg, 0);
    EXPECT_EQ(second.plays, 1);
}

// Pictures of the map and its popups, for people to look at. Run by hand:
//   test_scenario --gtest_also_run_disabled_tests --gtest_filter='*StrengthenScenario.DISABLED_Screenshots'
// writes strengthen_*.png into $TND_SHOT_DIR (default /tmp).
TEST_F(StrengthenScenario, DISABLED_Screenshots) {
    const char* dir = std::getenv("TND_SHOT_DIR");
    const std::string shots = dir ? dir : "/tmp";
    // A failed ASSERT leaves the lambda alone, and the next pictures are still tried.
    auto shoot = [&](const char* name) {
        std::string error;
        ASSERT_TRUE(game->session().app().saveScreenshot(shots + "/" + name, error)) << error;
    };
    Pro& pro = *game->main().pro;
    // One point short, so that the buy popup can be shown first refusing and then, with the full
    // price, accepting.
    enter(pro.wakusei_kaihou_money[1] - 1);
    shoot("strengthen_map_fresh.png");
    ASSERT_TRUE(game->tap("waku2"));
    game->ticks(20);
    shoot("strengthen_cannot_buy.png");
    ASSERT_TRUE(game->tap("buy_pop/toOk"));
    game->ticks(14);
    openPopup(1);
    ASSERT_TRUE(game->tap("buy_pop/toOk"));
    game->ticks(6);
    shoot("strengthen_buy_short.png");
    scene().setShoji_point(pro.wakusei_kaihou_money[1]);
    game->ticks(1);
    shoot("strengthen_buy.png");
    ASSERT_TRUE(game->tap("buy_pop/toOk"));
    game->ticks(12);
    for (int i = 0; i < 300 && !scene().kanryou_pop->buttons; ++i) game->ticks(1);
    game->ticks(20);
    shoot("strengthen_result.png");
    ASSERT_TRUE(game->tap("kanryou_pop/_in/toOk"));
    game->ticks(30);
    shoot("strengthen_lines_growing.png");
    game->ticks(90);
    ASSERT_TRUE(game->tap("waku1"));
    game->ticks(14);
    shoot("strengthen_bubble.png");

    // Half the journey bought, the list scrolled to where it stops.
    Value::IntList& planets = saved().list(rec::wakusei_kaihou);
    // Planets 1 to 19 are bought, and 20 and 21 stand open as the next ones.
    for (size_t p = 1; p < 20; ++p) planets[p] = 2;
    planets[20] = 1;
    planets[21] = 1;
    game->main().so->flush();
    // The restart ends the game that pro and planets refer to, so neither may be used from here
    // on.
    restart();
    enter(1e40);
    scene().scroller->scroll()->OrderDepth(0.515);
    game->ticks(10);
    shoot("strengthen_map_half.png");
}

}  // namespace
}  // namespace tnd
