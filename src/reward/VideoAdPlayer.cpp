/*
 * Plays a simulated video ad as an art screen laid over the game. play() resets the state, shows
 * the screen and hooks tick(), which counts towards the length; the full count or an accepted skip
 * leads to end(), which takes the screen down and then reports. The screen is built at the first
 * play and used again. `playing_` guards the whole path: a second play() is refused while it is
 * set, and late ticks and taps do nothing.
 */
#include "reward/VideoAdPlayer.h"

#include <string>

#include "engine/art/ArtLibrary.h"
#include "engine/art/ArtParts.h"
#include "engine/data/Settings.h"
#include "engine/display/TextField.h"
#include "engine/system/Browser.h"
#include "input/MyClickManager.h"
#include "shell/Main.h"
#include "sound/SoundMaster.h"

namespace tnd {

namespace {

constexpr int kSkipWaitingLook = 1;
constexpr int kSkipReadyLook = 2;
constexpr int kSoundOnLook = 1;
constexpr int kSoundOffLook = 2;

}  // namespace

VideoAdPlayer::VideoAdPlayer(ArtLibrary& art, Browser& browser, const Settings& settings)
    : art_(art), browser_(browser), settings_(settings) {}

VideoAdPlayer::~VideoAdPlayer() {
    // The hook captures this object and must not outlive it on the screen.
    if (screen_) screen_->setTickHook(nullptr);
}

// Both texts are ignored, as nothing has to be contacted; ready() is false until this has run.
bool VideoAdPlayer::init(const std::string&, const std::string&) {
    initialised_ = true;
    return true;
}

bool VideoAdPlayer::ready() const { return initialised_ && !playing_ && settings_.videoReady(); }

bool VideoAdPlayer::play(const VideoPlayOptions& options) {
    Main* main = Main::getInstance();
    if (!ready() || !main) return false;
    if (!screen_) build();
    playing_ = true;
    muted_ = options.muted;
    ctaTapped_ = false;
    tick_ = 0;
    lengthTicks_ = settings_.videoLengthSec() * kTicksPerSecond;
    // No real second is -1, so the showTime() below is sure to write the texts, even after an
    // earlier video.
    shownSec_ = -1;
    card_->gotoAndPlay(1);
    sound_->gotoAndStop(muted_ ? kSoundOffLook : kSoundOnLook);
    skip_->gotoAndStop(kSkipWaitingLook);
    showTime();
    main->layer(RootLayer::HouseAds).addChild(screen_);
    screen_->setTickHook([this] { tick(); });
    listenButtons(true);
    playSound("popon");
    notifyStarted();
    return true;
}

// The parts are looked up once and kept as plain pointers into screen_, which this object holds on
// to.
void VideoAdPlayer::build() {
    screen_ = art_.create("VideoAd");
    screen_->setName("video");
    // The shade takes every press its buttons do not.
    findPart(*screen_, "shade").setPressTrap(true);
    bar_ = requirePart<MovieClip>(*screen_, "bar");
    skip_ = requirePart<MovieClip>(*screen_, "skip");
    cta_ = requirePart<MovieClip>(*screen_, "cta");
    sound_ = requirePart<MovieClip>(*screen_, "sound");
    card_ = requirePart<MovieClip>(*screen_, "card");
    time_ = requirePart<TextField>(*screen_, "time");
    skipLabel_ = requirePart<TextField>(*screen_, "skip.label");
}

void VideoAdPlayer::tick() {
    if (!playing_) return;
    ++tick_;
    showTime();
    if (tick_ >= lengthTicks_) end();
}

// The bar every tick; the texts only when the second changes.
void VideoAdPlayer::showTime() {
    // A length of 0 shows a full bar instead of dividing by zero, and the first tick then ends the
    // video.
    bar_->setScaleX(lengthTicks_ > 0 ? double(tick_) / lengthTicks_ : 1);
    const int32_t sec = tick_ / kTicksPerSecond;
    if (sec == shownSec_) return;
    shownSec_ = sec;
    // Rounded up, so a part of a second counts as a whole one and 0 appears only when the ticks
    // have run out.
    const int32_t left = (lengthTicks_ - tick_ + kTicksPerSecond - 1) / kTicksPerSecond;
    time_->setText(std::to_string(left) + "초");
    if (sec >= kSkipFromSec) {
        skip_->gotoAndStop(kSkipReadyLook);
        skipLabel_->setText("건너뛰기 ▶");
        return;
    }
    skipLabel_->setText(std::to_string(kSkipFromSec - sec) + "초 후 건너뛰기");
}

void VideoAdPlayer::skip() {
    // The same limit in ticks at which showTime() changes the button's look, so a tap works from
    // the moment the button says so.
    if (!playing_ || tick_ < kSkipFromSec * kTicksPerSecond) return;
    end();
}

void VideoAdPlayer::callToAction() {
    if (!playing_) return;
    // Opening the store does not stop the video; the tap is remembered and reported when it ends.
    ctaTapped_ = true;
    playSound("ok");
    browser_.open(settings_.videoStoreUrl());
}

// The state is cleared and the screen detached before the two reports, so a listener finds the
// player idle. The first report gives the seconds played and the full length, which differ after a
// skip; the second tells whether the store was opened.
void VideoAdPlayer::end() {
    playing_ = false;
    listenButtons(false);
    screen_->setTickHook(nullptr);
    card_->stop();
    if (auto* parent = screen_->parent()) parent->removeChild(screen_.get());
    notifyViewed(double(tick_) / kTicksPerSecond, double(lengthTicks_) / kTicksPerSecond);
    notifyFinished(ctaTapped_);
}

void VideoAdPlayer::listenButtons(bool on) {
    Main* main = Main::getInstance();
    if (!main) return;
    MyClickManager& clicks = *main->myClickManager;
    // Old handlers go first in either case, so switching on twice does not double them.
    clicks.removeEventListener(skip_);
    clicks.removeEventListener(cta_);
    if (!on) return;
    clicks.addEventListener(skip_, [this](PointerEvent&) { skip(); });
    clicks.addEventListener(cta_, [this](PointerEvent&) { callToAction(); });
}

void VideoAdPlayer::playSound(const char* id) const {
    // Covers the player's own sounds, the store tap's among them.
    if (muted_) return;
    if (Main* main = Main::getInstance()) main->soundMaster->playSE(id);
}

}  // namespace tnd
