#include "sound/MySound.h"

#include <algorithm>
#include <cmath>

namespace tnd {

namespace {

constexpr int32_t kStepMs = 100;

}  // namespace

MySound::MySound(AudioService& audio, std::string asset, double volume, double startMs, int32_t passes)
    : asset(std::move(asset)), defVol(volume), startTime(startMs), loops(std::max(passes, 1)), audio_(audio) {}

MySound::~MySound() {
    // The service may outlive us; our channel must neither sound on nor call back.
    if (channel) channel->stop();
    detachChannel();
}

void MySound::detachChannel() {
    if (channel) channel->setPassEndListener(nullptr);
}

double MySound::steadyVolume() const {
    return fadeFlg != 0 ? fadeArray[size_t(std::min(fadeCnt, fadeLen))] : defVol;
}

void MySound::play(int32_t fadeInMs) {
    loop_cnt = 0;
    rePlayFlg = 0;
    start(fadeInMs);
}

void MySound::start(int32_t fadeInMs) {
    audio_.load(asset);
    // An ended channel calls back no more; this may run inside its last call.
    if (channel && channel->isPlaying()) {
        detachChannel();
        channel->stop();
    }
    const bool resuming = rePlayFlg == 1;
    double volume = 0;
    if (offFlg == 0) {
        if (!resuming) nowPos = 0;
        if (fadeInMs / kStepMs > 0) {
            fadeFlg = 2;
            fadeCnt = 0;
            fadeLen = fadeInMs / kStepMs;
            fadeArray.assign(size_t(fadeLen) + 1, 0.0);
            for (int32_t i = 0; i <= fadeLen; ++i) fadeArray[size_t(i)] = std::min(defVol, defVol / fadeLen * i);
            // defVol / n * n can fall one rounding step short: the fade ends at defVol itself.
            fadeArray[size_t(fadeLen)] = defVol;
        }
        volume = steadyVolume();
    }
    // A resumed pass is the partial one; later passes start at the offset.
    const double from = resuming ? chudan_position : startTime;
    const int32_t passes = resuming ? 1 : loops - loop_cnt;
    channel = audio_.play(asset, from, passes, volume);
    rePlayFlg = 0;
    playFlg = channel ? 1 : 0;
    if (channel) channel->setPassEndListener([this] { onPassEnd(); });
}

void MySound::onPassEnd() {
    ++loop_cnt;
    if (loop_cnt >= loops) {
        channel.reset();
        playFlg = 0;
        return;
    }
    // The channel plays the remaining passes itself, except after a resume.
    if (channel->isPlaying()) return;
    start(0);
}

void MySound::stop() {
    playFlg = 0;
    chudanFlg = 0;
    loop_cnt = 0;
    fadeFlg = 0;
    if (!channel) return;
    chudan_position = channel->positionMs();
    detachChannel();
    channel->stop();
}

bool MySound::startFadeOut(int32_t fadeMs) {
    if (!channel || fadeMs / kStepMs <= 0) return false;
    const double from = channel->volume();
    fadeFlg = 1;
    fadeCnt = 0;
    fadeLen = fadeMs / kStepMs;
    fadeArray.assign(size_t(fadeLen) + 1, 0.0);
    for (int32_t i = 0; i <= fadeLen; ++i) fadeArray[size_t(i)] = std::max(0.0, from - from / fadeLen * i);
    return true;
}

void MySound::_chudan() {
    const int32_t fade = fadeFlg;
    stop();
    chudanFlg = 1;
    fadeFlg = fade;
}

void MySound::_rePlay() {
    if (chudanFlg == 0) return;
    chudanFlg = 0;
    if (chudan_position < 0) return;
    loop_cnt = 0;
    rePlayFlg = 1;
    start(0);
}

void MySound::volOff() {
    offFlg = 1;
    if (playFlg == 1 && channel) channel->setVolume(0);
}

void MySound::volOn() {
    offFlg = 0;
    if (playFlg == 1 && channel) channel->setVolume(steadyVolume());
}

void MySound::reset() {
    if (channel) {
        detachChannel();
        channel->stop();
        channel.reset();
    }
    loop_cnt = playFlg = chudanFlg = rePlayFlg = 0;
    fadeFlg = fadeLen = fadeCnt = nowPos = 0;
    chudan_position = -1;
    fadeArray.clear();
}

bool MySound::stepFade() {
    if (!channel) return false;
    const int32_t p = int32_t(std::ceil(channel->positionMs() / kStepMs));
    if (p == nowPos) return false;
    if (offFlg == 1) {
        if (channel->volume() != 0) channel->setVolume(0);
        return false;
    }
    nowPos = p;
    ++fadeCnt;
    if (fadeFlg == 1) {
        if (fadeCnt >= fadeLen) return true;
        channel->setVolume(fadeArray[size_t(fadeCnt)]);
        return false;
    }
    channel->setVolume(fadeArray[size_t(fadeCnt)]);
    if (fadeCnt >= fadeLen) fadeFlg = 0;
    return false;
}

}  // namespace tnd
