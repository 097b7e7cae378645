#include <algorithm>
#include <cmath>

#include "economy/GetPoint.h"
#include "economy/GetPointKeisan.h"
#include "engine/display/MovieClip.h"
#include "home/BarTop.h"
#include "home/GameScene.h"
#include "home/Gauge.h"
#include "home/Header.h"
#include "home/JewelBoard.h"
#include "home/Kobetsu_pop.h"
#include "home/LogTap.h"
#include "home/MoveHeri.h"
#include "home/Taptree.h"
#include "home/Wakusei.h"
#include "input/MyScroll.h"
#include "engine/system/Clock.h"
#include "shell/Main.h"
#include "shell/SceneController.h"
#include "sound/SoundMaster.h"

namespace tnd {

namespace {

// A rise of the zoom's growth step per tick, and the step at which the scene changes.
constexpr double kAccelGrowth = 1.4;
constexpr double kAccelEnd = 1.5;
// A tap brings the next bubble two seconds closer.
constexpr int32_t kTapBubbleTicks = 48;

}  // namespace

void GameScene::play_loop() {
    Main& main = *Main::getInstance();
    // 1. Tab slide or leaving zoom; the zoom may have asked for the next scene.
    seisan_kyouka_wakusei_idou();
    if (moveFlg == 3 && gameStat == 9 && accel >= kAccelEnd) return;

    // 2.
    const double now = main.platform.clock.monotonicMs();
    const bool second = now - backTimer > 1000;

    // 3. Tutorial.
    if (tutorial_flg == 1) {
        _header->_tuto_loop(tuto_stat);
        if (tuto_stat == 1 && shoji_point() >= 10) tuto_stat = 2;
    }

    // 4. The scene clock follows the monotonic clock.
    playTimer = set_play_timer + now;

    // 5-6. The walkers, the helicopter, the tree and the rank-up popup.
    chara_play_loop();
    character_heri->play_loop();
    j_tree->play_loop();
    effectHooks->rankUpPlayLoop();

    // 7. The running effect, or the bubble timer.
    if (effectAnimFlg != 0)
        effect_update();
    else if (moveFlg != 3)
        baburuTimer();

    // 8. The planet's lights.
    wakusei->play_loop();

    // 9. Production, and the jewel tab's panels.
    double produced = 0;
    if (gameStat == 1) {
        stepJewelTab(produced);
    } else {
        itemTabStep();
        produced = g_point->_play_loop(playTimer);
    }

    // 10. Pending press requests, one a tick, never while an effect runs or the scene leaves.
    if (moveFlg != 3) {
        if (lvupFlg == 1) {
            lvupFlg = 0;
            if (effectAnimFlg == 0 && bokashi_flg == 0) buy_open_lv();
        } else if (zukanFlg != 0) {
            const int32_t no = zukanFlg;
            zukanFlg = 0;
            if (effectAnimFlg == 0 && bokashi_flg == 0) _effectAnim_set(7, no);
        }
    }

    // 11. The bubbles and the tap texts.
    stepBubbles();
    for (LogTap* entry : tap_log)
        if (entry) entry->play_loop();

    // 12. The header and the buy markers follow the points only on a noticeable change.
    if (points_.okane_hendouFlg == 1) {
        _header->point_update(shoji_point());
        points_.okane_hendouFlg = 0;
        if (gameStat == 1)
            _bonus_buy_checker();
        else if (moveFlg != 3)
            _bonus_buy_checker_kyouka();
    }

    // 13. Gold time multiplies production.
    if (allUp > 0) {
        --allUp;
        produced *= awa_set_seisan;
        if (allUp <= kGoldClosing)
            _gold_haikei_close();
        else
            _gold_haikei_open();
    }

    // 14.
    if (byouIkaFlg == 0) charge += produced;

    // 15. Auto tap.
    if (moveFlg != 3) autoTapStep(now);

    // 16. Once a second: the income of the last second.
    if (second) {
        backTimer = static_cast<int32_t>(now);
        if (byouIkaFlg == 1) charge = byou_shutokusu * (allUp > 0 ? awa_set_seisan : 1);
        if (charge > 0) _header->get_one_seconds(charge + (autoTap > 0 ? one_sec_auto_tap : 0));
        charge = 0;
    }

    // 17. Credit the tick (a tenth, rounded up, while the idle interstitial shows).
    if (moveFlg != 3) {
        const double earned = produced + tapMoney;
        points_.add(main.ads().idleInterstitialShowing() ? std::ceil(earned / 10) : earned);
    }
    tapMoney = 0;

    // 18.
    _header->play_loop(playTimer, autoTap, allUp);
}

void GameScene::stepJewelTab(double& produced) {
    scroller->play_loop();
    for (int32_t i = 1; i <= jb_max; ++i) {
        JewelBoard* panel = jewel_board[static_cast<size_t>(i)];
        if (panel->kaihouFlg != 1) {
            updateUnlockButton(i);
            continue;
        }
        // Every unlocked jewel produces and keeps its button current; only
        // panels on show animate.
        if (panel->visible()) {
            panel->play_loop();
            panel->gauge->_play_loop(g_point->point_keisan[static_cast<size_t>(i)].time_keisan);
        }
        produced += g_point->game_play_loop(playTimer, i);
        updateLevelButton(i);
    }
}

void GameScene::autoTapStep(double now) {
    if (!(autoTap > 0) || now - tapTimer < autoTap_time) return;
    tapTimer = static_cast<int32_t>(now);
    tapMoney += myTap_get * autoTap_one_tap;
    if (autoTap_time < 1000)
        create_tap_log_auto2();
    else
        create_tap_log_auto();
    autoTap -= autoTap_one_tap;
}

void GameScene::moveChange() {
    if (moveFlg == 3 || overlayBusy()) return;  // leaving, or an effect runs
    // A press during a slide reverses it.
    if (moveFlg == 1 || moveFlg == 2)
        moveFlg = moveFlg == 1 ? 2 : 1;
    else
        moveFlg = gameStat == 1 ? 2 : 1;
    beginSlide();
}

void GameScene::tab_seisan() {
    if (gameStat == 1 || moveFlg == 3) return;
    moveFlg = 1;
    beginSlide();
}

void GameScene::beginSlide() {
    Main& main = *Main::getInstance();
    ListPanel& to = moveFlg == 1 ? static_cast<ListPanel&>(*scroller) : *kyouka_scroller;
    ListPanel& from = moveFlg == 1 ? *kyouka_scroller : static_cast<ListPanel&>(*scroller);
    gameStat = moveFlg == 1 ? 1 : 2;
    to.setVisible(true);
    // Both lists stand at the same place in their travel.
    const double at = from.scroll() ? from.scroll()->getNowPercent_and_stop() : 1;
    if (to.scroll()) to.scroll()->OrderDepth(at);
    to.setMouseEnabled(true);
    to.setMouseChildren(true);
    from.setMouseEnabled(false);
    from.setMouseChildren(false);
    if (moveFlg == 1) {
        // Points spent on the item tab: the level-up buttons look again.
        points_.okane_hendouFlg = 1;
        kyouka_scroller->_tab_change();
        barTop->toJewelTab();
    } else {
        itemTabEntered();
        barTop->toItemTab();
    }
    main.soundMaster->playSE("tab");
}

void GameScene::seisan_kyouka_wakusei_idou() {
    if (moveFlg == 1) {
        const bool up = scroller->moveUp();
        const bool down = kyouka_scroller->moveDown();
        if (up && down) {
            moveFlg = 0;
            gameStat = 1;
        }
    } else if (moveFlg == 2) {
        const bool down = scroller->moveDown();
        const bool up = kyouka_scroller->moveUp();
        if (up && down) {
            moveFlg = 0;
            gameStat = 2;
        }
    } else if (moveFlg == 3) {
        scroller->moveDown();
        kyouka_scroller->moveDown();
        if (accel >= kAccelEnd) return;  // asked already
        accel *= kAccelGrowth;
        wakusei->setScaleX(wakusei->scaleX() + accel);
        wakusei->setScaleY(wakusei->scaleY() + accel);
        if (accel >= kAccelEnd) Main::getInstance()->sceneController->toScene("KyoukaZentai");
    }
}

void GameScene::malti_down(PointerEvent&) {
    j_tree->tap();
    points_.add(myTap_get);
    create_tap_log();
    if (baburu_cnt < INT32_MAX - kTapBubbleTicks) baburu_cnt += kTapBubbleTicks;
}

void GameScene::create_tap_log() { nextTapLog(false, 0, 0); }

void GameScene::create_tap_log_auto() { nextTapLog(false, 0, 0); }

void GameScene::create_tap_log_auto2() {
    auto_log_cnt = auto_log_cnt == 0 ? 1 : 0;
    if (auto_log_cnt == 0) nextTapLog(false, 0, 0);
}

void GameScene::create_tap_log_gem(double x, double y) { nextTapLog(true, x, y); }

void GameScene::nextTapLog(bool gem, double x, double y) {
    if (moveFlg == 3) return;
    tap_cnt = tap_cnt <= 3 ? tap_cnt + 1 : 1;
    LogTap* entry = tap_log[static_cast<size_t>(tap_cnt)];
    if (!entry) return;
    if (gem)
        entry->_set_gem(x, y);
    else
        entry->_set();
}

}  // namespace tnd
