#include "engine/system/FakeSoundChannel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace tnd {

namespace {

double saneVolume(double volume) { return volume > 0.0 ? volume : 0.0; }

}  // namespace

FakeSoundChannel::FakeSoundChannel(const Clock& clock,
                                   std::shared_ptr<std::vector<std::string>> calls,
                                   std::string name, double startMs, double lengthMs,
                                   int32_t passes, double volume)
    : clock_(clock),
      calls_(std::move(calls)),
      name_(std::move(name)),
      startMs_(std::clamp(std::isnan(startMs) ? 0.0 : startMs, 0.0, lengthMs)),
      lengthMs_(lengthMs),
      passes_(std::max(passes, 1)),
      volume_(saneVolume(volume)),
      resumedAt_(clock.monotonicMs()) {}

double FakeSoundChannel::positionMs() const {
    if (!playing_) return stoppedPositionMs_;
    double passMs = lengthMs_ - startMs_;
    double played = playedMs();
    if (passMs <= 0.0 || played >= passMs * passes_) return lengthMs_;
    return startMs_ + std::fmod(played, passMs);
}

void FakeSoundChannel::setVolume(double volume) {
    volume_ = saneVolume(volume);
    char line[96];
    std::snprintf(line, sizeof line, " %g", volume_);
    calls_->push_back("volume " + name_ + line);
}

void FakeSoundChannel::pause() {
    if (!playing_ || paused_) return;
    playedBefore_ = playedMs();
    paused_ = true;
    calls_->push_back("pause " + name_);
}

void FakeSoundChannel::resume() {
    if (!playing_ || !paused_) return;
    resumedAt_ = clock_.monotonicMs();
    paused_ = false;
    calls_->push_back("resume " + name_);
}

void FakeSoundChannel::stop() {
    if (!playing_) return;
    stoppedPositionMs_ = positionMs();
    playing_ = false;
    paused_ = false;
    calls_->push_back("stop " + name_);
}

bool FakeSoundChannel::poll() {
    if (!playing_) return false;
    int32_t target = passesBy(playedMs());
    bool empty = lengthMs_ - startMs_ <= 0.0;  // nothing to play: one pass and done
    while (passesDone_ < target) {
        ++passesDone_;
        if (passesDone_ >= passes_ || empty) {
            stoppedPositionMs_ = lengthMs_;
            playing_ = false;
            paused_ = false;
        }
        notifyPassEnd();
        if (!playing_) return false;
    }
    return true;
}

double FakeSoundChannel::playedMs() const {
    if (paused_) return playedBefore_;
    return playedBefore_ + (clock_.monotonicMs() - resumedAt_);
}

int32_t FakeSoundChannel::passesBy(double playedMs) const {
    double passMs = lengthMs_ - startMs_;
    // Nothing left to play: the one pass is over at once.
    if (passMs <= 0.0) return 1;
    double done = std::floor(playedMs / passMs);
    return done >= passes_ ? passes_ : static_cast<int32_t>(done);
}

}  // namespace tnd
