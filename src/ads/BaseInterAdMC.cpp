/*
 * Opens and closes one interstitial clip in two forms. The normal form is opened by a call to
 * _start; the idle form is opened by idleTick, which counts frames towards houchiMax while touched
 * sets the count back to 0. Either opening pauses the other ads, starts the rectangle in ad_dummy
 * and sets dispFlg, which holds the idle count until _stop clears it. setUp has to run first,
 * because the clock, the stage and the other ads are all reached through ads_.
 */
#include "ads/BaseInterAdMC.h"

#include "ads/AdManager.h"
#include "engine/art/ArtParts.h"
#include "engine/display/Event.h"
#include "engine/display/PointerEvent.h"
#include "engine/display/Stage.h"
#include "engine/system/Clock.h"
#include "input/MyClickManager.h"
#include "shell/Main.h"
#include "sound/SoundMaster.h"

namespace tnd {

BaseInterAdMC::~BaseInterAdMC() = default;

void BaseInterAdMC::onArtReady() {
    ad_dummy = &findPart(*this, "ad_dummy");
    close_btn = &findPart(*this, "close_btn");
}

Main& BaseInterAdMC::main() const { return ads_->root; }

int32_t BaseInterAdMC::now() const { return main().platform.clock.nowSeconds(); }

// The clip must already be owned by a shared_ptr, since shared_from_this hands it to the layer. It
// sits there hidden from now on.
void BaseInterAdMC::setUp(AdManager& ads) {
    ads_ = &ads;
    setName("InterAdMC");
    setVisible(false);
    stop();
    lastCMTime = now();
    kirikaeCntNow = 0;
    setPressTrap(true);
    main().layer(RootLayer::Interstitial).addChild(shared_from_this());
    watchTouches();
    tickToken_ = main().platform.stage.addEventListener(Event::ENTER_FRAME, [this](Event&) { idleTick(); });
}

void BaseInterAdMC::watchTouches() {
    // Without this check a repeated setHouchiOn(true) would register the stage listeners again.
    if (downToken_.active()) return;
    Stage& stage = main().platform.stage;
    downToken_ = stage.addEventListener(PointerEvent::DOWN, [this](Event&) { touched(); });
    moveToken_ = stage.addEventListener(PointerEvent::MOVE, [this](Event&) { touched(); });
}

void BaseInterAdMC::setSceneChangeOn(bool on) {
    sceneChangeOn = on;
    if (on) return;
    kirikaeCntNow = 0;
    lastCMTime = now();
}

void BaseInterAdMC::setHouchiOn(bool on) {
    houchiOn = on;
    if (on) {
        watchTouches();
        return;
    }
    // The frame tick stays attached and returns early on houchiOn, so just the two input listeners
    // are dropped.
    houchiCnt = 0;
    downToken_.reset();
    moveToken_.reset();
}

void BaseInterAdMC::setHouchiDispSec(int32_t s) {
    lastCMTime = now();
    // Seconds become ticks: 30 s at 24 fps gives 720. A value of 0 turns the idle form off in
    // idleTick.
    houchiMax = s * main().fps;
}

void BaseInterAdMC::clear() {
    kirikaeCntNow = 0;
    lastCMTime = now();
    houchiCnt = 0;
}

void BaseInterAdMC::idleTick() {
    if (main().chudanFlg == 1 || dispFlg == 1 || houchiMax == 0 || !houchiOn || !ads_->sinsaCheck()) return;
    houchiCnt += 1;
    // Equality makes this happen once per countdown, 3 seconds early: at tick 648 of 720.
    if (houchiCnt == houchiMax - 3 * main().fps) ad_reload();
    if (houchiCnt < houchiMax) return;
    houchiCnt = 0;
    _start_houchi();
}

void BaseInterAdMC::show() {
    setVisible(true);
    main().layer(RootLayer::Interstitial).addChild(shared_from_this());
}

bool BaseInterAdMC::_start() {
    clear();
    gotoAndStop(1);
    houtiDisp = 0;
    // Already open: the rectangle is started again, but the close button keeps the listener from
    // the first opening.
    if (dispFlg == 1) {
        ads_->_stop_jishaWall();
        ads_->_stop_jishaZengamen();
        ads_->_adChudanAll();
        ads_->ad_600_500->_start(ad_dummy);
        return true;
    }
    ads_->_stop_jishaWall();
    ads_->_stop_jishaZengamen();
    ads_->_adChudanAll();
    dispFlg = 1;
    show();
    ads_->ad_600_500->_start(ad_dummy);
    main().myClickManager->addEventListener(close_btn, [this](Event&) { _tap(); });
    return true;
}

bool BaseInterAdMC::_start_houchi() {
    gotoAndStop(2);
    clear();
    if (dispFlg == 1) {
        ads_->_stop_jishaWall();
        ads_->_stop_jishaZengamen();
        ads_->_adChudanAll();
        houtiDisp = 1;
        return true;
    }
    main().myClickManager->addEventListener(close_btn, [this](Event&) { _tap(); });
    ads_->_stop_jishaWall();
    ads_->_stop_jishaZengamen();
    ads_->_adChudanAll();
    show();
    ads_->ad_600_500->_start(ad_dummy);
    dispFlg = 1;
    houtiDisp = 1;
    main().soundMaster->chudanBGM();
    return true;
}

void BaseInterAdMC::_tap() {
    // houtiDisp has to be read before _stop sets it to 0, or the music paused by _start_houchi
    // would stay silent.
    if (houtiDisp == 1) main().soundMaster->rePlayBGM();
    _stop_and_ad_active();
}

void BaseInterAdMC::_stop() {
    // A call while nothing shows leaves the counters as they are.
    if (dispFlg != 1) return;
    setVisible(false);
    ads_->ad_600_500->_stop();
    dispFlg = 0;
    houtiDisp = 0;
    lastCMTime = now();
    kirikaeCntNow = 0;
    houchiCnt = 0;
}

void BaseInterAdMC::_stop_and_ad_active() {
    _stop();
    ads_->_adActiveAll();
}

}  // namespace tnd
