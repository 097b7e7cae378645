/*
 * Advances the options screen by one tick: the overlay first, then the earnings, then the entry
 * animation. effectAnimFlg holds the one overlay in progress; openOverlay sets it, overlayStep
 * moves it on, and endOverlay clears it and restarts the advertisement that openOverlay stopped.
 * The economy runs on under an overlay, so earn is called whatever effectAnimFlg says. Help, the
 * video offer and the idle popup each check that no overlay is running before they open.
 */
#include <cmath>
#include <memory>

#include "core/GameConstants.h"
#include "economy/GetPoint.h"
#include "engine/display/MovieClip.h"
#include "engine/system/Clock.h"
#include "home/Header.h"
#include "home/Houchi_pop.h"
#include "reward/DougaPop.h"
#include "reward/VideoRewards.h"
#include "shell/Main.h"
#include "upgrades/OptionScene.h"

namespace tnd {

void OptionScene::play_loop() {
    // 1. The scene clock, and the running overlay.
    playTimer = Main::getInstance()->platform.clock.nowMs();
    // Runs before the idle check, so a waiting idle popup can open in the same tick in which
    // another overlay ends.
    if (effectAnimFlg != kNone) overlayStep();

    // 2. A prepared idle popup opens once nothing else shows.
    if (houchiFlg == 1 && effectAnimFlg == kNone) {
        houchiFlg = 0;
        openOverlay(kIdle);
    }

    // 3. The economy, as on the strengthen screen.
    earn();

    // 4. The controls come in, one of them a tick.
    if (start_animFlg == 1) entryAnimation();
}

void OptionScene::earn() {
    Main& main = *Main::getInstance();
    double produced = g_point->_play_loop(playTimer);
    if (points_.okane_hendouFlg == 1) {
        _header->point_update(shoji_point());
        points_.okane_hendouFlg = 0;
    }
    // Gold is counted in ticks, and the tick that takes allUp from 1 to 0 is still multiplied.
    // Auto taps are added later and stay unmultiplied.
    if (allUp > 0) {
        --allUp;
        produced *= awa_set_seisan;
    }
    if (byouIkaFlg == 0) charge += produced;

    const int32_t now = main.platform.clock.getTimer();
    double tapped = 0;
    // At most one group is paid a tick, and tapTimer restarts from now, so intervals missed in a
    // long tick are not made up. The last group pays in full: with 1 tap left and groups of 2,
    // autoTap ends at -1, which stops the taps and is clamped to 0 by restoreBoosts.
    if (autoTap > 0 && now - tapTimer >= autoTap_time) {
        tapTimer = now;
        tapped = myTap_get * autoTap_one_tap;
        autoTap -= autoTap_one_tap;
    }
    // charge feeds the header's per-second figure only; the points themselves are credited tick by
    // tick below.
    if (now - backTimer > 1000) {
        backTimer = now;
        if (byouIkaFlg == 1) charge = byou_shutokusu * (allUp > 0 ? awa_set_seisan : 1);
        if (charge > 0) _header->get_one_seconds(charge + (autoTap > 0 ? one_sec_auto_tap : 0));
        charge = 0;
    }

    // While the idle interstitial shows, a tenth of the earnings, rounded up.
    double credit = produced + tapped;
    // A credit of 25 becomes ceil(2.5) = 3, and even a credit of 1 still pays 1.
    if (main.ads().idleInterstitialShowing()) credit = std::ceil(credit / 10);
    if (credit != 0) setShoji_point(shoji_point() + credit);
    _header->play_loop(playTimer, autoTap, allUp);
}

// Moves the first clip that has not reached anim_max and returns, so the next clip waits for it.
// From frame 1 to 6 each takes 5 ticks; after 15 ticks the following call clears start_animFlg.
void OptionScene::entryAnimation() {
    for (MovieClip* clip : {optionAnim1, optionAnim2, review_btn}) {
        if (clip->currentFrame() >= anim_max) continue;
        clip->nextFrame();
        return;
    }
    start_animFlg = 0;
}

void OptionScene::openOverlay(int32_t n) {
    Main& main = *Main::getInstance();
    effectAnimFlg = n;
    main.ads().stopRectangle450();
    click_filter->setX(kOverlayX);
    click_filter->setY(kOverlayY);
    bokashi->gotoAndStop(bokashi_anim_start);
    bokashi->setX(kOverlayX);
    bokashi->setY(kOverlayY);
    bokashi->setVisible(true);
    if (n == kHelp) {
        // The help pages in the header take presses.
        click_filter->setX(game::parkedX);
        return;
    }
    if (n != kVideoOffer) return;
    const VideoRewards* rewards = VideoRewards::getInstance();
    // The amount is fixed as the offer opens.
    if (rewards && rewards->isAdAvailable())
        douga_rew->_set(g_point->_douga_re_get());
    else
        douga_rew->_set_ng();
}

void OptionScene::overlayStep() {
    switch (effectAnimFlg) {
    case kVideoOffer:
        videoOfferStep();
        break;
    case kVideoReward:
        if (douga_rew->_play_loop() == 1) fadeOut();
        break;
    case kHelp:
        // fadeIn stays true once the blur is full, so the header gets this call on each tick until
        // help_close changes the state.
        if (fadeIn()) _header->help_open();
        break;
    case kHelpClosing:
        fadeOut();
        break;
    case kIdle:
        fadeIn();
        if (houchi_pop->_play_loop()) effectAnimFlg = kIdleClosing;
        break;
    case kIdleClosing:
        houchi_pop->_play_loop();
        // Reached once per idle popup, because the fadeOut that returns true has already set
        // effectAnimFlg to kNone.
        if (fadeOut()) _header->_wide_start();
        break;
    default:
        break;
    }
}

// While a video plays, the tap blocker covers the stage and the offer stands still. Otherwise the
// answer decides: 0 keeps waiting, 2 fades out, and the rest counts as accepted.
void OptionScene::videoOfferStep() {
    VideoRewards* rewards = VideoRewards::getInstance();
    if (rewards && rewards->inPlayingVideo()) {
        click_filter->setX(kOverlayX);
        return;
    }
    click_filter->setX(game::parkedX);
    const int32_t answer = douga_rew->_play_loop();
    if (answer == 0) {
        fadeIn();
        return;
    }
    if (answer == 2) {
        fadeOut();
        return;
    }
    if (!rewards) {
        endOverlay();
        return;
    }
    // One video per accepted offer; one refused or given up ends the offer unpaid.
    std::weak_ptr<int> alive = alive_;
    // The callback tests the weak_ptr before it uses this, since the scene may be destroyed before
    // the video reports back.
    const DougaPop::Watch watch = douga_rew->watch_video(*rewards, [this, alive] {
        if (!alive.expired()) _saisei();
    });
    if (watch == DougaPop::Watch::Refused) {
        endOverlay();
        return;
    }
    if (watch == DougaPop::Watch::EndedWithoutReward) fadeOut();
}

void OptionScene::_saisei() {
    // Late (or during another overlay) the reward is still paid.
    if (effectAnimFlg == kVideoOffer) {
        effectAnimFlg = kVideoReward;
        douga_rew->_set2();
    }
    setShoji_point(shoji_point() + douga_rew->present_money());
    _header->douga_reset(playTimer);
}

bool OptionScene::fadeIn() {
    if (bokashi->currentFrame() >= bokashi_anim_max) return true;
    bokashi->nextFrame();
    return false;
}

// Steps back one frame a call from wherever the blur stands, so an overlay closed during its
// fade-in closes sooner. From frame 11 it takes 9 steps to frame 2, and the tenth call ends the
// overlay.
bool OptionScene::fadeOut() {
    if (bokashi->currentFrame() > bokashi_anim_start) {
        bokashi->prevFrame();
        return false;
    }
    endOverlay();
    return true;
}

void OptionScene::endOverlay() {
    effectAnimFlg = kNone;
    bokashi->gotoAndStop(bokashi_anim_start);
    bokashi->setX(game::parkedX);
    bokashi->setVisible(false);
    click_filter->setX(game::parkedX);
    Main::getInstance()->ads().startRectangle450(*ad);
}

void OptionScene::help_open() {
    // Opens at once, but never over another overlay or a waiting idle popup.
    if (effectAnimFlg != kNone || houchiFlg != 0) return;
    _header->_help_ok();
    openOverlay(kHelp);
}

void OptionScene::help_close() {
    if (effectAnimFlg == kHelp) effectAnimFlg = kHelpClosing;
}

void OptionScene::douga_re(PointerEvent&) {
    if (effectAnimFlg != kNone || houchiFlg != 0) return;
    if (_header->mireruFlg != 2) return;
    openOverlay(kVideoOffer);
}

}  // namespace tnd
