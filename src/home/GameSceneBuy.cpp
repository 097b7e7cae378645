/*
 * Turns presses on jewels into purchases. A press that tapRule accepts only leaves a request, and
 * play_loop takes up one request per tick and spends the points, so the state changes inside the
 * tick and not inside the event. A level raise or an unlock takes its price from points_, saves,
 * and then has g_point sum byou_shutokusu again. The two button updaters run from stepJewelTab and
 * do work only while points_.okane_hendouFlg is 1, which play_loop clears later in the same tick.
 */
#include <cfloat>

#include "core/Record.h"
#include "economy/GetPoint.h"
#include "economy/Pro.h"
#include "engine/display/MovieClip.h"
#include "engine/display/PointerEvent.h"
#include "home/GameScene.h"
#include "home/Gauge.h"
#include "home/Header.h"
#include "home/JewelBoard.h"
#include "home/Taptree.h"
#include "engine/system/Clock.h"
#include "input/MyClickManager.h"
#include "save/MyFileObject.h"
#include "shell/Main.h"
#include "sound/SoundMaster.h"

namespace tnd {

namespace {

// Resting brightness of a disabled button: a locked jewel's and a level's.
constexpr double kLockedDim = -0.2;
constexpr double kLevelDim = -0.6;

}  // namespace

// The release handlers ask the same tapRule, so this has to run on the press or they would judge
// against an older one.
void GameScene::click_down(PointerEvent& event) {
    tapRule.press(Main::getInstance()->platform.clock.monotonicMs(), event.stageY());
}

// Records the key of the button for buy_open_lv. A press while lvupFlg is still 1 is dropped, so a
// waiting number isn't overwritten. If an effect or blur runs when play_loop takes up the request,
// the request is discarded and not kept for later.
void GameScene::lvUpPop(PointerEvent& event) {
    Main& main = *Main::getInstance();
    const double now = main.platform.clock.monotonicMs();
    if (!tapRule.inTime(now) || lvupFlg != 0 || overlayBusy()) return;
    if (!tapRule.accepts(now, event.stageY())) return;
    lvupNo = main.myClickManager->getKey(event);
    lvupFlg = 1;
}

void GameScene::zukanPop(PointerEvent& event) {
    Main& main = *Main::getInstance();
    if (!tapRule.accepts(main.platform.clock.monotonicMs(), event.stageY())) return;
    const int32_t no = main.myClickManager->getKey(event);
    const Value::IntList& flags = kaihouFlg();
    if (overlayBusy() || no < 1 || static_cast<size_t>(no) >= flags.size() || flags[static_cast<size_t>(no)] == 0)
        return;
    // The number is itself the request, with 0 for none, which is why numbers below 1 are refused
    // above. It waits a tick longer if a level request is pending too.
    zukanFlg = no;
}

// The same request serves both purchases: a locked panel goes to the unlock, an open one to the
// level raise. Points are compared here and not at the press, since they may have changed in
// between; points equal to the price are enough.
void GameScene::buy_open_lv() {
    Main& main = *Main::getInstance();
    const int32_t no = lvupNo;
    if (no < 1 || no > jb_max) return;
    JewelBoard* panel = jewel_board[static_cast<size_t>(no)];
    if (panel->kaihouFlg != 1) {
        _toOk(no);
        return;
    }
    if (panel->now_lv >= game::max_lv) return;
    if (shoji_point() < panel->nowExp) return;
    points_.add(-panel->nowExp);
    // Makes itemTabEntered rewrite the levels on the item tab at the next switch to it.
    lv_update_flg = 1;
    // The level's flush carries the price paid and the clocks up to now, so
    // a crash after it never leaves a free level.
    _save();
    const bool rankUp = panel->lvUpJewel();
    g_point->child_lvup(no);
    byou_shutokusu = g_point->_all_byou_get();
    if (rankUp) {
        _effectAnim_set(2, no);
        // From now on play_loop reports byou_shutokusu as the income of a second instead of
        // summing the ticks into charge.
        if (byouIkaFlg == 0 && g_point->byou_bairitsu(no) > 1) byouIkaFlg = 1;
    } else {
        main.soundMaster->playSE("lvup");
    }
}

// Expects a number from 1 to jb_max, which buy_open_lv has checked. Too few points end it with
// nothing changed.
void GameScene::_toOk(int32_t no) {
    Main& main = *Main::getInstance();
    Pro& pro = *main.pro;
    const double price = pro.houseki_open(no);
    if (shoji_point() < price) return;
    points_.add(-price);
    _effectAnim_set(1, no);
    JewelBoard* panel = jewel_board[static_cast<size_t>(no)];
    panel->kaihou();
    g_point->kaihou_init(no, playTimer);
    j_tree->new_set(no);
    main.soundMaster->playSE("hakken");
    main.myClickManager->setClickFlg(panel->_houseki, true);

    Record saved = record();
    // Jewel 5 leaves the flag at 0, jewel 6 raises it to 1. The discovery effect started above
    // reads it when its book closes and then goes on to the review request; effect_update ends the
    // series with 2.
    if (no > 5 && saved.get(rec::review_flg) == 0) saved.set(rec::review_flg, 1);
    if (saved.get(rec::tutorial_flg) == 0) {
        // The first jewel starts the bubbles.
        saved.set(rec::tutorial_flg, 1);
        baburu_cnt = 0;
        baburu_cnt_max = (game::baburu_cnt_max / std::max(1, pro.baburu_shutugen_speed)) * game::fps;
        if (pro.wakuseiKazu <= 0) {
            // The tutorial goes on to the planets.
            tuto_stat = 3;
            _header->_tuto_end(0);
        } else {
            tuto_stat = 99;
            tutorial_flg = 0;
            _header->_tuto_end(1);
        }
    }
    saved.list(rec::kaihouFlg).at(static_cast<size_t>(no)) = 1;
    // The unlock's flush carries the price and the clocks up to now, and the
    // income per second counts the new jewel.
    _save();
    // This writes the jewel's kaihouFlg entry once more, so the last flush has to come after it.
    itemsDiscovered(no);
    byou_shutokusu = g_point->_all_byou_get();
    main.so->flush();
}

GameScene::JewelStatus GameScene::get_jewel_status(int32_t no) const {
    const JewelBoard* panel = jewel_board[static_cast<size_t>(no)];
    JewelStatus status;
    status.beforeRank = panel->now_rank - 1;
    // Keep this call ahead of get_now_point: its result serves as the value before the rise, and
    // buy_bonus uses the same call to bring the yield up to date.
    status.beforePoint = g_point->update_get_now_point(no);
    if (g_point->before_byou_bairitsu(no) > 1) status.beforePoint *= g_point->before_byou_bairitsu(no);
    status.beforeTime = panel->gauge->time_max(1);
    status.rank = panel->now_rank;
    status.point = g_point->get_now_point(no);
    if (g_point->byou_bairitsu(no) > 1) status.point *= g_point->byou_bairitsu(no);
    status.time = panel->gauge->time_max(0);
    status.lv = panel->now_lv;
    return status;
}

// click_check holds the state last drawn, 1 for too dear and 2 for affordable, so the button is
// touched only when that changes. With an openPoint of 100, 99 points give state 1 and 100 give
// state 2.
void GameScene::updateUnlockButton(int32_t i) {
    if (points_.okane_hendouFlg != 1) return;
    JewelBoard* panel = jewel_board[static_cast<size_t>(i)];
    MyClickManager& clicks = *Main::getInstance()->myClickManager;
    const int32_t state = shoji_point() < panel->openPoint ? 1 : 2;
    if (panel->click_check == state) return;
    panel->click_check = state;
    panel->lvup->gotoAndStop(state == 1 ? 2 : 3);
    clicks.setDefaultMeido(panel->lvup, state == 1 ? kLockedDim : 0);
    clicks.setClickFlg(panel->lvup, state == 2);
    panel->mikaihou_text_update();
}

// Takes over from updateUnlockButton once the panel is unlocked, and compares with nowExp. It runs
// for hidden panels too, so one that scrolls into view already has the right button.
void GameScene::updateLevelButton(int32_t i) {
    if (points_.okane_hendouFlg != 1) return;
    JewelBoard* panel = jewel_board[static_cast<size_t>(i)];
    MyClickManager& clicks = *Main::getInstance()->myClickManager;
    const int32_t state = shoji_point() < panel->nowExp ? 1 : 2;
    if (panel->click_check == state) return;
    panel->click_check = state;
    clicks.setDefaultMeido(panel->lvup, state == 1 ? kLevelDim : 0);
    clicks.setClickFlg(panel->lvup, state == 2);
}

}  // namespace tnd
