#pragma once

#include "engine/system/AudioService.h"
#include "engine/system/Clock.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace tnd {

class FakeSoundChannel;

// An audio service without sound for tests and headless runs: sounds are
// registered with a length, positions advance with the given clock's
// monotonic time (a VirtualClock in tests), passes end by the sound's length,
// and every call is written to calls() as a line of text, e.g.
// "play LvupSound 0 1 0.6", "volume LvupSound 0", "pause LvupSound".
class FakeAudioService : public AudioService {
public:
    explicit FakeAudioService(const Clock& clock);

    // Makes a sound known (loadable) with its length in ms.
    void addSound(const std::string& name, double lengthMs);

    bool load(const std::string& name) override;
    double lengthMs(const std::string& name) const override;
    std::shared_ptr<SoundChannel> play(const std::string& name, double startMs,
                                       int32_t passes, double volume) override;
    void update() override;

    const std::vector<std::string>& calls() const { return *calls_; }
    void clearCalls() { calls_->clear(); }
    // Every channel played so far, oldest first.
    const std::vector<std::shared_ptr<FakeSoundChannel>>& channels() const { return channels_; }

private:
    const Clock& clock_;
    std::map<std::string, double> known_;
    std::map<std::string, double> loaded_;
    std::shared_ptr<std::vector<std::string>> calls_;
    std::vector<std::shared_ptr<FakeSoundChannel>> channels_;
    std::vector<std::shared_ptr<FakeSoundChannel>> active_;
};

}  // namespace tnd
