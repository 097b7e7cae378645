/*
 * Runs one showing of the full-screen page as a small state machine. _start puts the clip in
 * place, sets kNew and starts the page; then _complete, _error or the time limit decides how it
 * goes on. The first two arrive as callbacks from part_, and each outcome is reported to the root.
 * Closing goes through call_zengamen_stop, which stops the timer and the page and parks the clip.
 */
#include "ads/Zengamen.h"

#include "ads/AdManager.h"
#include "ads/AdZengamen.h"
#include "engine/art/ArtParts.h"
#include "engine/display/Event.h"
#include "engine/display/MovieClip.h"
#include "engine/system/TimerQueue.h"
#include "input/MyClickManager.h"
#include "shell/Main.h"

namespace tnd {

Zengamen::Zengamen() = default;
Zengamen::~Zengamen() = default;

void Zengamen::onArtReady() {
    ad_waku = requirePart<MovieClip>(*this, "ad_waku");
    close_btn = &findPart(*ad_waku, "close_btn");
    haikei = &findPart(*this, "haikei");
    loading = requirePart<MovieClip>(*this, "loading");
}

void Zengamen::setUp(AdManager& ads, FontSet& fonts, int32_t airVer, const std::string& adNetworkFragment) {
    ads_ = &ads;
    setName("Zengamen");
    Main& root = ads.root;
    Platform& p = root.platform;
    part_ = std::make_unique<AdZengamen>(AdWebPart::Services{p.http, fonts, p.browser, ads.suffixRandom(), adNetworkFragment},
                                         *this, ads.domain, ads.appID, root.displayWidth, root.displayHeight,
                                         ads.vNo, airVer);
    part_->onComplete = [this] { _complete(); };
    part_->onError = [this] { _error(); };
    ad_waku->gotoAndStop(1);
    ad_waku->setVisible(false);
    setPressTrap(true);
    park();
    timer_ = p.timers.add(kLimitMs, 1, [this] { timeUp(); });
}

void Zengamen::set_alpha(double alpha) { haikei->setAlpha(alpha); }

bool Zengamen::showing() const { return part_ && part_->StartFlg == 1; }

void Zengamen::park() {
    // A press trap takes presses wherever it stands: parked, it is hidden.
    setVisible(false);
    setX(kParked);
    setY(kParked);
}

void Zengamen::_start() {
    Main& root = ads_->root;
    part_->_set(80, 283, 480, 400);
    ad_waku->setVisible(false);
    loading->setVisible(true);
    loading->play();
    root.layer(RootLayer::HouseAds).addChild(shared_from_this());
    // After a failure the clip stays hidden and parked, and no page is loaded.
    if (state == kFailed) return;
    setX(0);
    setY(0);
    setVisible(true);
    // Every start that loads a page runs its own 3-second limit.
    state = kNew;
    root.myClickManager->addEventListener(close_btn, [this](Event&) { call_zengamen_stop(); });
    // The page may complete or fail inside this call, so state is set to kNew before it. Set
    // afterwards, it would overwrite kLoaded or kFailed and the limit would run on a settled page.
    part_->_start();
    TimerQueue& timers = root.platform.timers;
    timers.stop(timer_.id());
    if (state != kNew) return;  // the page was already there
    timers.start(timer_.id());
}

void Zengamen::_complete() {
    // The close button sits inside this frame, so it appears together with the page.
    ad_waku->setVisible(true);
    ads_->root.platform.timers.stop(timer_.id());
    loading->setVisible(false);
    loading->stop();
    state = kLoaded;
    ads_->root.call_zengamen_ok();
}

void Zengamen::_error() {
    state = kFailed;
    ads_->root.platform.timers.stop(timer_.id());
    park();
    part_->_stop(true);
    ads_->root.call_zengamen_ng();
}

void Zengamen::timeUp() {
    // A page that has settled is not closed by the limit.
    if (state == kLoaded || state == kFailed) return;
    call_zengamen_stop();
}

// state is left alone, so a page that timed out stays kNew and the next _start tries it again.
// Another owner must keep the clip alive past removeChild, as its members are still used below.
void Zengamen::call_zengamen_stop(bool) {
    Main& root = ads_->root;
    root.platform.timers.stop(timer_.id());
    if (parent()) parent()->removeChild(this);
    setVisible(false);
    park();
    loading->stop();
    part_->_stop(true);
    root.myClickManager->removeEventListener(close_btn);
    root.call_zengamen_stop();
}

}  // namespace tnd
