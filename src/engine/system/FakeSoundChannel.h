#pragma once

#include "engine/system/Clock.h"
#include "engine/system/SoundChannel.h"

#include <memory>
#include <string>
#include <vector>

namespace tnd {

// A channel of FakeAudioService: plays on the clock's monotonic time and
// writes its calls to the service's call list.
class FakeSoundChannel : public SoundChannel {
public:
    FakeSoundChannel(const Clock& clock, std::shared_ptr<std::vector<std::string>> calls,
                     std::string name, double startMs, double lengthMs, int32_t passes,
                     double volume);

    double positionMs() const override;
    double volume() const override { return volume_; }
    void setVolume(double volume) override;
    void pause() override;
    void resume() override;
    void stop() override;
    bool isPlaying() const override { return playing_; }
    bool isPaused() const override { return paused_; }
    int32_t passesDone() const override { return passesDone_; }

    const std::string& name() const { return name_; }
    double startMs() const { return startMs_; }
    int32_t passes() const { return passes_; }

    // Reports passes that ended by now; returns false once ended.
    bool poll();

private:
    double playedMs() const;
    int32_t passesBy(double playedMs) const;

    const Clock& clock_;
    std::shared_ptr<std::vector<std::string>> calls_;
    std::string name_;
    double startMs_;
    double lengthMs_;
    int32_t passes_;
    double volume_;
    bool playing_ = true;
    bool paused_ = false;
    int32_t passesDone_ = 0;
    double resumedAt_ = 0.0;    // clock time when playing last (re)started
    double playedBefore_ = 0.0; // ms played before that
    double stoppedPositionMs_ = 0.0;
};

}  // namespace tnd
