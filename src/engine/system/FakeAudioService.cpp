#include "engine/system/FakeAudioService.h"

#include "engine/system/FakeSoundChannel.h"

#include <cstdio>

namespace tnd {

FakeAudioService::FakeAudioService(const Clock& clock)
    : clock_(clock), calls_(std::make_shared<std::vector<std::string>>()) {}

void FakeAudioService::addSound(const std::string& name, double lengthMs) {
    known_[name] = lengthMs > 0.0 ? lengthMs : 0.0;
}

bool FakeAudioService::load(const std::string& name) {
    if (loaded_.count(name)) return true;
    calls_->push_back("load " + name);
    auto it = known_.find(name);
    if (it == known_.end()) return false;
    loaded_[name] = it->second;
    return true;
}

double FakeAudioService::lengthMs(const std::string& name) const {
    auto it = loaded_.find(name);
    return it == loaded_.end() ? 0.0 : it->second;
}

std::shared_ptr<SoundChannel> FakeAudioService::play(const std::string& name, double startMs,
                                                     int32_t passes, double volume) {
    char args[96];
    std::snprintf(args, sizeof args, " %g %d %g", startMs, passes, volume);
    calls_->push_back("play " + name + args);
    if (!load(name)) return nullptr;
    auto channel = std::make_shared<FakeSoundChannel>(clock_, calls_, name, startMs,
                                                      lengthMs(name), passes, volume);
    channels_.push_back(channel);
    active_.push_back(channel);
    return channel;
}

void FakeAudioService::update() {
    // Listeners may start new sounds (appended here); those are polled too.
    for (size_t i = 0; i < active_.size(); ++i) {
        std::shared_ptr<FakeSoundChannel> channel = active_[i];
        channel->poll();
    }
    std::erase_if(active_, [](const auto& channel) { return !channel->isPlaying(); });
}

}  // namespace tnd
