/*
 * Turns a video of the platform's service into at most one reward and keeps the ad switches off
 * meanwhile. create() has to succeed first, as it connects the three service events. playAd() then
 * saves both interstitial switches, turns them off and stores the callback; onViewed(), or a
 * tapped call-to-action in onFinished(), pays it under the guard of isComplete. The playing flag
 * and the saved switches are statics of MainShori, not members of this instance.
 */
#include "reward/VideoRewards.h"

#include "core/RecordKeys.h"
#include "engine/system/Device.h"
#include "engine/system/VideoService.h"
#include "shell/Main.h"
#include "shell/MainShori.h"

namespace tnd {

std::unique_ptr<VideoRewards> VideoRewards::instance_;
std::weak_ptr<DisplayObject> VideoRewards::owner_;

VideoRewards::VideoRewards(Main& main, VideoService& service) : main_(main), service_(service) {}

VideoRewards* VideoRewards::getInstance() {
    Main* main = Main::getInstance();
    if (!main) return nullptr;
    // A new root (a test's, or after a restart) gets a wrapper of its own.
    if (owner_.expired() || owner_.lock().get() != main) {
        instance_ = std::make_unique<VideoRewards>(*main, main->platform.video);
        owner_ = main->weak_from_this();
    }
    return instance_.get();
}

// Listens only after a successful init, so a failed call can be repeated without leaving listeners
// behind. Once created, later calls ignore their keys.
bool VideoRewards::create(const std::string& iosKey, const std::string& androidKey) {
    if (isCreated) return true;
    if (!service_.init(iosKey, androidKey)) return false;
    VideoService::Listener listener;
    listener.started = [this] { onStarted(); };
    listener.viewed = [this](double watched, double length) { onViewed(watched, length); };
    listener.finished = [this](bool cta) { onFinished(cta); };
    listening_ = service_.listen(std::move(listener));
    isCreated = true;
    return true;
}

bool VideoRewards::isAdAvailable() const { return isCreated && service_.ready(); }

bool VideoRewards::inPlayingVideo() const { return MainShori::isPlayingVideo; }

bool VideoRewards::playAd(std::function<void()> viewed) {
    if (MainShori::isPlayingVideo) return false;
    if (!isAdAvailable()) return false;
    VideoPlayOptions options;
    options.rewarded = true;
    options.muted = main_.saveData().get(rec::soundNg) == 1;

    AdHooks& ads = main_.ads();
    // Saved before they are turned off: restoreSwitches() puts back exactly these two values.
    MainShori::chudanFukkiOn = ads.chudanFukkiOn();
    MainShori::houchiOn = ads.houchiOn();
    MainShori::isPlayingVideo = true;
    isComplete = false;
    calledActive = false;
    ads.setInterstitialSwitches(false, false);
    // Stored first: a service may report the video as viewed inside play().
    viewed_ = std::move(viewed);
    if (service_.play(options)) return true;

    viewed_ = nullptr;
    MainShori::isPlayingVideo = false;
    restoreSwitches();
    return false;
}

void VideoRewards::onStarted() {
    if (main_.platform.device.isIos()) MainShori::_chudan(main_, true);
}

// The share must be exceeded: 25 of 30 seconds gives about 0.83 and pays, 24 of 30 gives 0.8 and
// does not.
void VideoRewards::onViewed(double watchedSec, double lengthSec) {
    if (isComplete) return;
    // A video of no length was not watched.
    if (!(lengthSec > 0) || !(watchedSec / lengthSec > kWatchedShare)) return;
    isComplete = true;
    callViewed();
}

void VideoRewards::onFinished(bool ctaTapped) {
    MainShori::fukkiVideo = true;
    MainShori::isPlayingVideo = false;
    // Tapping the advertisement counts as watching it.
    if (ctaTapped && !isComplete) {
        isComplete = true;
        callViewed();
    }
    // A video that ended unwatched pays nothing later either.
    viewed_ = nullptr;
    if (main_.chudanFlg != 0) return;  // the next resume restores the switches
    // On iOS _active runs here at most once per video, with fukkiVideo still raised; elsewhere
    // fukkiVideo is lowered and the switches return at once.
    if (main_.platform.device.isIos()) {
        if (calledActive) return;
        calledActive = true;
        MainShori::_active(main_);
        return;
    }
    MainShori::fukkiVideo = false;
    restoreSwitches();
}

// Emptied before the call, so a second report, even from inside the callback, finds nothing to
// run.
void VideoRewards::callViewed() {
    std::function<void()> call = std::move(viewed_);
    viewed_ = nullptr;
    if (call) call();
}

void VideoRewards::restoreSwitches() {
    main_.ads().setInterstitialSwitches(MainShori::chudanFukkiOn, MainShori::houchiOn);
}

}  // namespace tnd
