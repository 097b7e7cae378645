/*
 * Sets up the main play screen from saved progress, connects its input and writes the progress
 * back when the player leaves. onArtReady() binds the art parts and rebuilds jewels, bubbles,
 * boosts and idle earnings, later steps reading what earlier ones computed; _start() then
 * registers the buttons and the frame loop. gamen_idou_shori() is the way out and saves through
 * _save(), while _delete() lets go of the parts. The save record, the shared Pro object and
 * g_point hold the progress, with playTimer as their common time.
 */
#include "home/GameScene.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/GameConstants.h"
#include "core/Record.h"
#include "economy/GetPoint.h"
#include "economy/KUtil.h"
#include "economy/Pro.h"
#include "engine/art/ArtLibrary.h"
#include "engine/art/ArtParts.h"
#include "engine/display/Event.h"
#include "engine/display/MovieClip.h"
#include "engine/display/Stage.h"
#include "engine/display/TextField.h"
#include "engine/system/Clock.h"
#include "home/BarTop.h"
#include "home/Btn_pop.h"
#include "home/Gauge.h"
#include "home/Header.h"
#include "home/HomeEffects.h"
#include "home/Houchi_pop.h"
#include "home/Item_buy.h"
#include "home/JewelBoard.h"
#include "home/Kobetsu_kaenai.h"
#include "home/Kobetsu_kanryo.h"
#include "home/Kobetsu_pop.h"
#include "home/LogList.h"
#include "home/LogTap.h"
#include "home/Pop_buy.h"
#include "home/Reviw_pop.h"
#include "home/Taptree.h"
#include "home/Wakusei.h"
#include "home/Zukan_pop.h"
#include "input/MyClickManager.h"
#include "reward/DougaPop.h"
#include "save/MyFileObject.h"
#include "shell/Main.h"
#include "sound/SoundMaster.h"

namespace tnd {

namespace {

// The music of each musicNo.
const char* const kMusic[] = {"main1", "main2", "main3", "main4", "main5"};

int32_t monotonicInt(const Main& main) { return main.platform.clock.getTimer(); }

}  // namespace

GameScene::GameScene() = default;

GameScene::~GameScene() = default;

Record GameScene::record() const { return Main::getInstance()->saveData(); }

// The reference is used after this temporary Record is gone, so the list has to belong to the save
// data itself. Writing through it, as buildJewels() does, changes the save.
Value::IntList& GameScene::kaihouFlg() const { return record().list(rec::kaihouFlg); }

// The order of the steps matters. g_point and the tree must exist before buildJewels(), the tap
// values before buildTapTexts() and restoreBoosts(), and the tap texts before applyLayerOrder().
// decideTutorial() comes after the bubble timer is set, because it may overwrite it.
void GameScene::onArtReady() {
    Main& main = *Main::getInstance();
    Pro& pro = *main.pro;
    const Clock& clock = main.platform.clock;

    wakusei = requirePart<Wakusei>(*this, "Hassya_wakusei");
    _header = requirePart<Header>(*this, "_header");
    barTop = requirePart<BarTop>(*this, "kyoukaisen_top");
    pop_btn = requirePart<Btn_pop>(*this, "pop_btn");
    scroller = requirePart<Scroll_pop>(*this, "scroller");
    kyouka_scroller = requirePart<Kobetsu_pop>(*this, "kyouka_scroller");
    haikei = requirePart<MovieClip>(*this, "haikei");
    gold_haikei = requirePart<MovieClip>(*this, "haikei.gold_haikei");
    bokashi = requirePart<MovieClip>(*this, "bokashi");
    bonus_effect = requirePart<MovieClip>(*this, "bonus_effect");
    click_filter = requirePart<MovieClip>(*this, "click_filter");
    buy_can = requirePart<MovieClip>(*this, "buy_can");
    orora = requirePart<MovieClip>(*this, "orora");
    houchi_pop = requirePart<Houchi_pop>(*this, "houchi_pop");
    kyouka_buy_pop = requirePart<Item_buy>(*this, "kyouka_buy_pop");
    kyouka_kanryou_pop = requirePart<Kobetsu_kanryo>(*this, "kyouka_kanryou_pop");
    kaenai_pop = requirePart<Kobetsu_kaenai>(*this, "kaenai_pop");
    effectHooks = std::make_unique<HomeEffects>(*requirePart<DougaPop>(*this, "douga_rew"),
                                                *requirePart<Pop_buy>(*this, "buy_pop"),
                                                *requirePart<Zukan_pop>(*this, "zukan_pop"),
                                                *requirePart<Reviw_pop>(*this, "rev_pop"));

    // 1-2. Points from the balance object; the item tab starts hidden.
    setShoji_point(pro.shoji_point);
    gameStat = 1;
    kyouka_scroller->setMouseEnabled(false);
    kyouka_scroller->setMouseChildren(false);

    // 3. Both lists' scroll views.
    const double extra = main.displayHeight - Main::stageHeight;
    scroller->scroll_init();
    kyouka_scroller->scroll_init();
    kyouka_scroller->_first_set(item_max, jb_max);
    kyouka_scroller->setVisible(false);

    // 4-5. The scene clock, and the production clocks from the time away.
    const double m = clock.monotonicMs();
    const double w = clock.nowMs();
    playTimer = w;
    // The distance between the two clocks: added to a monotonic reading, it gives a time on
    // playTimer's scale. With w at 1,000,500 and m at 500 it is 1,000,000.
    set_play_timer = w - m;
    Record saved = record();
    // The time away, worked out once and used for both the production clocks and the jewels'
    // gauges, so that the two agree.
    const double sabun = pro.game_scene_back_timer(playTimer, saved.get(rec::backTime));
    g_point = std::make_unique<GetPoint>(pro, saved.data());
    g_point->_set(playTimer, sabun);

    // 7. The planet stands a quarter of the extra height higher on tall screens.
    wakusei->setY(wakusei->y() - extra / 4);
    DisplayObject& toumei = findPart(*wakusei, "toumei");
    // Grows by as much as the planet was raised: 80 extra units raise the planet by 20 and add 20
    // here.
    toumei.setHeight(toumei.height() + extra / 4);
    j_tree = wakusei->tree;
    // Cleared before buildJewels(), which sets it to 1 as soon as one jewel's factor is above 1.
    byouIkaFlg = 0;

    // 8-9. The jewels, their panels and their places on the tree.
    buildJewels(sabun);
    j_tree->_ugokasu();

    // 10. The characters on the planet.
    chara_set();

    // 11. The six bubble spots.
    for (int32_t i = 1; i <= awa_max; ++i) {
        DisplayObject& spot = findPart(*this, "awa_po" + std::to_string(i));
        spot.setMouseEnabled(false);
        // The spots serve only as markers in the art; their positions are kept in slots 1 to
        // awa_max.
        awa_point[static_cast<size_t>(i)] = {spot.x(), spot.y()};
    }
    buildBubbles();

    // 12. A complete helicopter flies between the bubble spots.
    heri_set();

    // 13. Tap values, and the auto-tap rhythm from the auto bubble's taps.
    myTap_get = pro.myTap_point;
    awa_set_gem = pro.baburu_gem;
    awa_set_auto = pro.baburu_auto;
    awa_set_seisan = pro.baburu_super;
    // awa_set_auto counts taps per minute, so a sixtieth of it is the taps per second.
    one_sec_auto_tap = awa_set_auto / 60 * myTap_get;
    autoTap_one_tap = awa_set_auto / 60;
    // Up to 8 taps a second each tap counts singly; above that, several are joined into one. 300 a
    // minute is 5 a second: one tap every 200 ms. 1200 a minute is 20 a second: floor(20 / 8)
    // gives 2 taps at once, every 100 ms.
    autoTap_one_tap = autoTap_one_tap <= 8 ? 1 : std::floor(autoTap_one_tap / 8);
    // Milliseconds between two steps, chosen so that the joined taps still add up to awa_set_auto
    // in a minute. This needs awa_set_auto above 0.
    autoTap_time = 1000 * 60 / (awa_set_auto / autoTap_one_tap);

    // 14. The tap texts and the tap value on the top bar.
    buildTapTexts();

    // 15. Boosts left from the last visit.
    restoreBoosts();

    // 16. Input and layer order.
    setMouseEnabled(false);
    buy_can->setMouseEnabled(false);
    buy_can->setMouseChildren(false);
    applyLayerOrder();
    bonus_effect->setMouseEnabled(false);
    bonus_effect->setMouseChildren(false);
    bonus_effect->setVisible(false);
    click_filter->setMouseChildren(false);
    // This filter and bokashi below are both press traps, so they wait at parkedX instead of lying
    // over the scene.
    click_filter->setPressTrap(true);
    click_filter->setX(game::parkedX);
    bokashi->setMouseChildren(false);
    bokashi->setPressTrap(true);
    bokashi->setX(game::parkedX);
    bokashi->setY(480);
    bokashi->gotoAndStop(2);
    bokashi->setVisible(false);

    // 17. Idle earnings.
    points_.okane_hendouFlg = 1;
    houchi_get_money();

    // 18-19.
    barTop->showJewelTab();
    buy_can_Flg = 0;
    _bonus_buy_checker();
    backTimer = monotonicInt(main);
    tapTimer = backTimer;

    // 20. The aurora shows once planet 40 is bought.
    orora->setMouseEnabled(false);
    orora->setMouseChildren(false);
    if (saved.at(rec::wakusei_kaihou, game::wakusei_kazu) != game::wakuseiBought) {
        orora->setVisible(false);
        orora->gotoAndStop(1);
    }

    // 21. The bubble timer and the income per second.
    lv_update_flg = 0;
    baburu_cnt = 0;
    // The wait in ticks: a higher speed divides the base time, so 120 at speed 2 becomes 60 before
    // it is multiplied by the frame rate. The lower limit of 1 keeps a speed of 0 from dividing by
    // zero.
    baburu_cnt_max = (game::baburu_cnt_max / std::max(1, pro.baburu_shutugen_speed)) * game::fps;
    auto_shutugen = pro.baburu_auto_shutugen;
    gold_shutugen = pro.baburu_gold_shutugen;
    byou_shutokusu = g_point->_all_byou_get();
    loadStock();

    // 22-23.
    decideTutorial();
    if (saved.get(rec::review_flg) == 2) {
        if (DisplayObject* rev = getChildByName("rev_pop")) removeChild(rev);
    }
}

void GameScene::buildJewels(double sabun) {
    Record saved = record();
    Value::IntList& flags = kaihouFlg();
    DisplayObjectContainer& rows = *scroller->_container;
    for (int32_t i = 1; i <= jb_max; ++i) {
        const size_t slot = static_cast<size_t>(i);
        JewelBoard* panel = requirePart<JewelBoard>(rows, "bar" + std::to_string(i));
        jewel_board[slot] = panel;
        // The gauge goes on from the jewel's saved timer plus the time away.
        panel->gauge->_set(i, playTimer, sabun + saved.at(rec::timer, slot));
        // A save list shorter than jb_max counts the jewels beyond its end as locked. The save
        // holds 0 for locked and otherwise the next item, while the panel uses 1 for unlocked and
        // 2 for locked.
        const bool unlocked = slot < flags.size() && flags[slot] != 0;
        panel->kaihouFlg = unlocked ? 1 : 2;
        if (unlocked)
            wakusei->_set(i);
        else
            wakusei->_mikaihou_set(i);
        // Must come before the tree's _set() below, which takes the panel's now_rank.
        panel->_set(i, saved.at(rec::lv, slot, 1), sabun);
        // A discovered jewel's next item is its lowest not bought, whatever was saved.
        if (unlocked) flags[slot] = nextItem(i);
        kyouka_scroller->_set(i);
        // A locked jewel has no rank yet (its panel shows none): its slot stays empty until discovered.
        j_tree->_set(i, unlocked ? panel->now_rank : 0);
        if (g_point->byou_bairitsu(i) > 1) byouIkaFlg = 1;
    }
}

void GameScene::buildTapTexts() {
    const Main& main = *Main::getInstance();
    // Both forms are made once and shared by all entries: the plain tap value and the value
    // multiplied by the gem bubble's factor.
    const std::vector<std::string> normal = KUtil::numberFormat_marumeGosa(myTap_get);
    const std::vector<std::string> gem = KUtil::numberFormat_marumeGosa(myTap_get * awa_set_gem);
    // The place of the top bar's tap text in stage coordinates, handed to each entry.
    const Point home = barTop->tap_get->localToGlobal({0, 0});
    for (int32_t i = 1; i <= tap_log_max; ++i) {
        std::shared_ptr<LogTap> entry = main.platform.art.createAs<LogTap>("LogTap");
        // applyLayerOrder() finds the entries by these names, so a larger tap_log_max needs more
        // names in its list.
        entry->setName("tap_log" + std::to_string(i));
        entry->setup(normal, gem, home);
        addChild(entry);
        // A plain pointer; the scene's child list keeps the entry alive.
        tap_log[static_cast<size_t>(i)] = entry.get();
    }
    showTapValue();
}

void GameScene::showTapValue() {
    const std::vector<std::string> shown = KUtil::numberFormat_marumeGosa(myTap_get);
    // Elements 1 and 2 of the formatted number go into the two separate text fields.
    barTop->tap_get->setText(shown[1]);
    barTop->tap_get_tani->setText(shown[2]);
}

void GameScene::restoreBoosts() {
    Record saved = record();
    allUp = saved.get(rec::gold_time);
    autoTap = saved.get(rec::auto_time);
    haikei->setMouseEnabled(false);
    haikei->setMouseChildren(false);
    // The saved rest is held to the present limits, since awa_set_auto comes from the current
    // balance and not from the save. A negative value becomes 0 and then gets no log entry below.
    autoTap = std::clamp(autoTap, 0.0, awa_set_auto);
    allUp = std::clamp(allUp, 0, game::goldTimeMax);
    showGoldSky();
    if (autoTap > 0) _header->log_list->_create_baburu_log(2);
    if (allUp > 0) _header->log_list->_create_baburu_log(3);
}

void GameScene::applyLayerOrder() {
    // Bottom to top after everything else of the art.
    static const char* const kOrder[] = {"tap_log1",   "tap_log2",        "tap_log3",           "tap_log4",
                                         "scroller",   "kyouka_scroller", "kyoukaisen_top",     "buy_can",
                                         "pop_btn",    "bokashi",         "_header",            "bonus_effect",
                                         "click_filter", "zukan_pop",     "kaenai_pop",         "buy_pop",
                                         "kyouka_buy_pop", "kyouka_kanryou_pop", "douga_rew",   "houchi_pop",
                                         "rev_pop"};
    // Each node found is moved to the very top in turn, so the last name ends up above all others.
    // Names without a node are skipped, and children not listed stay below in their old order.
    for (const char* name : kOrder)
        if (DisplayObject* node = getChildByName(name)) setChildIndex(node, numChildren() - 1);
}

void GameScene::decideTutorial() {
    const Pro& pro = *Main::getInstance()->pro;
    bool anyUnlocked = false;
    for (int32_t i = 1; i <= jb_max; ++i) anyUnlocked = anyUnlocked || jewel_board[static_cast<size_t>(i)]->kaihouFlg == 1;
    // The tutorial is over once a jewel is unlocked and a planet is owned. Otherwise tuto_stat
    // picks up where the player stands: 1 without a jewel and with fewer than 10 points, 2 without
    // a jewel but with 10 or more, 3 with a jewel and no planet.
    if (anyUnlocked && pro.wakuseiKazu > 0) return;
    tutorial_flg = 1;
    if (!anyUnlocked)
        tuto_stat = shoji_point() >= 10 ? 2 : 1;
    else
        tuto_stat = 3;
    // No bubble comes while the tutorial runs.
    baburu_cnt_max = INT32_MAX;
    baburu_cnt = 0;
}

// Needs everything onArtReady() bound and built, above all the jewel panels. The frame loop and
// the handlers registered here hold this scene, so they have to be taken off again when it leaves.
void GameScene::_start() {
    Main& main = *Main::getInstance();
    MyClickManager& clicks = *main.myClickManager;
    loop_ = main.platform.stage.addEventListener(Event::ENTER_FRAME, [this](Event&) { play_loop(); });
    pop_btn->_set(1);
    for (int32_t i = 1; i <= jb_max; ++i) {
        JewelBoard* panel = jewel_board[static_cast<size_t>(i)];
        clicks.addEventListenerDownUp(panel->lvup, [this](PointerEvent& e) { click_down(e); },
                                      [this](PointerEvent& e) { lvUpPop(e); });
        // The key tells the shared handlers which jewel was pressed; the level-up button and the
        // jewel picture of one panel carry the same number.
        clicks.setKey(panel->lvup, i);
        clicks.addEventListenerDownUp(panel->_houseki, [this](PointerEvent& e) { click_down(e); },
                                      [this](PointerEvent& e) { zukanPop(e); });
        clicks.setKey(panel->_houseki, i);
    }
    itemSetup();
    registerBubbles();
    clicks.addEventListener(_header->douga, [this](PointerEvent& e) { douga_re(e); });
    // The tab button and the planet below act on the press itself, without waiting for the
    // release.
    clicks.addEventListenerDown(barTop->stat_change, [this](PointerEvent&) { moveChange(); });
    clicks.addEventListenerDown(wakusei, [this](PointerEvent& e) { malti_down(e); });
    clicks.setDownMeido(wakusei, 0);

    const int32_t music = record().get(rec::musicNo);
    // A saved number outside 0 to 4 plays no music. The limit has to follow the length of kMusic.
    if (music >= 0 && music < 5) main.soundMaster->playBGM(kMusic[music]);
    _header->_set(playTimer, 1);
}

void GameScene::_remove() { leaveDisplay(loop_, *pop_btn); }

// The parts let go of their own handlers and state first, while the pointers still lead to them;
// only then are the pointers cleared and the nodes removed. Only g_point is checked for null, so
// the other parts must have been bound by onArtReady().
void GameScene::_delete() {
    if (g_point) g_point->_delete();
    pop_btn->_delete();
    scroller->_delete();
    kyouka_scroller->_delete();
    _header->_delete();
    houchi_pop->_delete();
    kyouka_buy_pop->_delete();
    kyouka_kanryou_pop->_delete();
    kaenai_pop->_delete();
    effectHooks->_delete();
    j_tree->_delete();
    wakusei->_delete();
    jewel_board.fill(nullptr);
    tap_log.fill(nullptr);
    awa_mc.fill(nullptr);
    character.fill(nullptr);
    character_heri = nullptr;
    for (const char* name : {"pop_btn", "scroller", "bokashi", "click_filter", "_header", "houchi_pop", "douga_rew",
                             "zukan_pop", "buy_pop", "bonus_effect", "Hassya_wakusei"})
        if (DisplayObject* node = getChildByName(name)) removeChild(node);
}

void GameScene::_save() {
    Main& main = *Main::getInstance();
    // The clocks count up to now, so the saved (timer, backTime) pair agrees.
    g_point->gamen_idou(playTimer);
    Record saved = record();
    saved.set(rec::backTime, playTimer);
    // The points go to Pro as well as to the save, because onArtReady() reads them from Pro when
    // the scene is next built.
    main.pro->shoji_point = shoji_point();
    saved.set(rec::shoji_point, shoji_point());
    // What is left of the two boosts, read again by restoreBoosts(). Nothing is flushed here;
    // gamen_idou_shori() does that after the bubbles are saved too.
    saved.set(rec::gold_time, allUp);
    saved.set(rec::auto_time, autoTap);
}

// Saves for any move away from the scene. With get_stat 3 the scene stays on display for its
// leaving zoom, so input is cut off and the header, buttons and bubbles are hidden; other values
// leave the change to the caller.
void GameScene::gamen_idou_shori(int32_t get_stat) {
    Main& main = *Main::getInstance();
    main.pro->scene_change_timer(playTimer);
    _save();
    for (LogTap* entry : tap_log)
        if (entry) entry->_del();
    // Before flush(), so the bubbles are part of what is written, and before hideBubbles() below.
    saveBubbles();
    main.so->flush();
    if (get_stat == 3) {
        moveFlg = 3;
        main.myClickManager->removeEventListenerAll(this);
        gameStat = 9;
        // Requests made before the press die with the screen.
        lvupFlg = 0;
        zukanFlg = 0;
        _header->setVisible(false);
        pop_btn->setVisible(false);
        hideBubbles();
        buy_can->setVisible(false);
    }
    buy_can->stop();
    barTop->setVisible(false);
}

void GameScene::houchi_get_money() {
    Main& main = *Main::getInstance();
    // The time away counts from the last save of a game-type scene; none yet is no time away.
    const double away = main.pro->game_scene_back_timer(playTimer, record().get(rec::backTime));
    const double earned = g_point->houti_get_point(playTimer);
    // The earnings are added in any case. The popup only reports them, and only after an absence
    // of at least houchi_minutes with no other effect running; a shorter absence pays without a
    // popup.
    points_.add(earned);
    _header->point_update(shoji_point());
    // Starts buy_can again, as the last line shows the top bar again: gamen_idou_shori() stops the
    // one and hides the other.
    buy_can->play();
    if (earned != 0 && away >= game::houchi_minutes && effectAnimFlg == 0) {
        houchi_pop->_set(earned);
        _effectAnim_set(5, 0);
    }
    barTop->setVisible(true);
}

}  // namespace tnd
