#include <cmath>

#include "economy/GetPoint.h"
#include "engine/display/MovieClip.h"
#include "engine/system/Clock.h"
#include "home/Header.h"
#include "home/Houchi_pop.h"
#include "shell/Main.h"
#include "upgrades/KyoukaZentai.h"
#include "upgrades/Wakusei_kanryo.h"
#include "upgrades/wakusei_buy.h"

namespace tnd {

void KyoukaZentai::play_loop() {
    Main& main = *Main::getInstance();
    // 1. The map and its popups.
    scroller->play_loop();
    buy_pop->_play_loop();
    const bool kanryoClosed = kanryou_pop->_play_loop();

    // 2. A prepared idle popup, else a help request, once nothing else runs.
    if (kanryoClosed) openWaiting();

    // 3. Tutorial.
    if (tuto_flg == 1) {
        _header->_tuto_loop(tuto_stat);
        if (tuto_stat == 4 && shoji_point() >= 10) tuto_stat = 5;
    }

    // 4. The running overlay.
    playTimer = main.platform.clock.nowMs();
    if (effectAnimFlg != 0) effect_update();

    // 5-6.
    double produced = g_point->_play_loop(playTimer);
    if (points_.okane_hendouFlg == 1) {
        _header->point_update(shoji_point());
        points_.okane_hendouFlg = 0;
    }

    // 7-8. Gold time multiplies production.
    if (allUp > 0) {
        allUp -= 1;
        produced *= awa_set_seisan;
    }
    if (byouIkaFlg == 0) charge += produced;

    // 9-10.
    const double now = main.platform.clock.getTimer();
    double tapYield = 0;
    autoTapStep(now, tapYield);
    secondStep(now);

    // 11. Credit the tick (a tenth, rounded up, while the idle interstitial shows).
    const double earned = produced + tapYield;
    points_.add(main.ads().idleInterstitialShowing() ? std::ceil(earned / 10) : earned);

    // 12-13.
    _header->play_loop(playTimer, autoTap, static_cast<int32_t>(allUp));
    mapStep();
    bokashiFadeStep();

    // 14.
    if (points_.okane_hendouFlg == 1) {
        _header->point_update(shoji_point());
        points_.okane_hendouFlg = 0;
    }
    if (buy_pop->isOpen() && !buy_pop->kau_ok && shoji_point() >= buy_pop->myKingaku) buy_pop->_loop_set(true);
}

void KyoukaZentai::openWaiting() {
    // Nothing opens over a running overlay, a purchase or a planet animating.
    if (effectAnimFlg != 0 || bokashi_flg != 0 || mapBusy()) return;
    if (houchiFlg == 1) {
        houchiFlg = 0;
        houchi_pop->_set(houchiMoney);
        houchiMoney = 0;
        _effectAnim_set(5);
        return;
    }
    if (helpFlg == 1) {
        helpFlg = 0;
        _header->_help_ok();
        _effectAnim_set(3);
    }
}

void KyoukaZentai::autoTapStep(double now, double& tapYield) {
    if (autoTap <= 0 || now - tapTimer < autoTap_time) return;
    tapTimer = static_cast<int32_t>(now);
    tapYield = myTap_get * autoTap_one_tap;
    autoTap -= autoTap_one_tap;
}

void KyoukaZentai::secondStep(double now) {
    if (now - backTimer <= 1000) return;
    backTimer = static_cast<int32_t>(now);
    if (byouIkaFlg == 1) charge = byou_shutokusu * (allUp > 0 ? awa_set_seisan : 1);
    if (charge > 0) _header->get_one_seconds(charge + (autoTap > 0 ? one_sec_auto_tap : 0));
    charge = 0;
}

void KyoukaZentai::bokashiFadeStep() {
    if (bokashi_flg == 1) {
        if (bokashi->currentFrame() < bokashi_anim_max) bokashi->nextFrame();
        return;
    }
    if (bokashi_flg != 2) return;
    if (bokashi->currentFrame() < bokashi_anim_end) {
        bokashi->nextFrame();
        return;
    }
    bokashi->gotoAndStop(bokashi_anim_start);
    bokashi->setX(game::parkedX);
    bokashi->setVisible(false);
    bokashi_flg = 0;
}

bool KyoukaZentai::overlayBusy() const { return effectAnimFlg != 0 || bokashi_flg != 0 || mapBusy(); }

void KyoukaZentai::_effectAnim_set(int32_t n) {
    effectAnimFlg = n;
    click_filter->setX(kOverlayX);
    click_filter->setY(kOverlayY);
    bokashi->setX(kOverlayX);
    bokashi->setY(kOverlayY);
    bokashi->gotoAndStop(bokashi_anim_start);
    bokashi->setVisible(true);
    if (n == 1) {
        videoOffer_.begin();
        if (effectHooks->isAdAvailable())
            effectHooks->videoOffer(g_point->_douga_re_get());
        else
            effectHooks->videoNoVideo();
    }
    // The help pages in the header take presses.
    if (n == 3) click_filter->setX(game::parkedX);
}

bool KyoukaZentai::fadeIn() {
    if (bokashi->currentFrame() >= bokashi_anim_max) return true;
    bokashi->nextFrame();
    return false;
}

bool KyoukaZentai::fadeOut() {
    if (bokashi->currentFrame() > bokashi_anim_start) {
        bokashi->prevFrame();
        return false;
    }
    endEffect();
    return true;
}

void KyoukaZentai::endEffect() {
    // Back to no overlay: blur and filter both go, so the map and the bar answer again.
    effectAnimFlg = 0;
    bokashi->gotoAndStop(bokashi_anim_start);
    bokashi->setX(game::parkedX);
    bokashi->setVisible(false);
    click_filter->setX(game::parkedX);
}

void KyoukaZentai::effect_update() {
    switch (effectAnimFlg) {
    case 1:
        videoOfferStep();
        return;
    case 2:
        if (effectHooks->videoPlayLoop() != 0) fadeOut();
        return;
    case 3:
        if (fadeIn()) _header->help_open();
        return;
    case 4:
        fadeOut();
        return;
    case 5:
        if (!fadeIn()) return;
        if (houchi_pop->_play_loop()) effectAnimFlg = 6;
        return;
    case 6:
        if (!houchi_pop->_play_loop()) return;
        if (fadeOut()) _header->_wide_start();
        return;
    default:
        return;
    }
}

void KyoukaZentai::videoOfferStep() {
    std::weak_ptr<int> alive = alive_;
    const VideoOffer::Step step = videoOffer_.step(*effectHooks, [this, alive] {
        if (!alive.expired()) _saisei();
    });
    click_filter->setX(step == VideoOffer::Step::Playing ? kOverlayX : game::parkedX);
    if (step == VideoOffer::Step::Opening) fadeIn();
    if (step == VideoOffer::Step::Refused) endEffect();
    // Declined, or the video stopped without its reward: the offer fades out unpaid.
    if (step == VideoOffer::Step::Closing) fadeOut();
}

void KyoukaZentai::_saisei() {
    if (effectAnimFlg == 1) {
        effectAnimFlg = 2;
        effectHooks->videoResult();
    }
    points_.add(effectHooks->presentMoney());
    _header->douga_reset(playTimer);
}

void KyoukaZentai::douga_re(PointerEvent&) {
    if (overlayBusy() || houchiFlg != 0 || helpFlg != 0) return;
    if (_header->mireruFlg != 2) return;
    _effectAnim_set(1);
}

void KyoukaZentai::help_open() {
    if (overlayBusy() || houchiFlg != 0) return;
    helpFlg = 1;
}

void KyoukaZentai::help_close() {
    if (effectAnimFlg == 3) effectAnimFlg = 4;
}

}  // namespace tnd
