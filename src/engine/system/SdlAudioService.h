#pragma once

#include "engine/system/AudioService.h"
#include "engine/system/MixerSlot.h"

#include <array>
#include <map>
#include <memory>
#include <string>

struct Mix_Chunk;

namespace tnd {

class SdlSoundChannel;

// Sound channels on SDL2_mixer. Chunks have no position of their own, so
// every channel counts the bytes mixed for it (an effect callback on the
// audio thread, atomics only) and the position follows from that. A start
// offset plays a chunk view pointing into the decoded samples. Volumes are
// applied to the samples by the same callback, so gains above 1 amplify.
// When the audio device cannot be opened the service stays usable and
// plays nothing (available() is false).
class SdlAudioService : public AudioService {
public:
    static constexpr int kChannels = 32;

    // soundFolder: where "<name>.wav" files are, e.g. TND_GENERATED_DIR "/sounds".
    explicit SdlAudioService(std::string soundFolder);
    ~SdlAudioService() override;
    SdlAudioService(const SdlAudioService&) = delete;
    SdlAudioService& operator=(const SdlAudioService&) = delete;

    bool available() const { return open_; }

    bool load(const std::string& name) override;
    double lengthMs(const std::string& name) const override;
    std::shared_ptr<SoundChannel> play(const std::string& name, double startMs,
                                       int32_t passes, double volume) override;
    void update() override;

private:
    int freeChannel() const;
    void releaseView(int channel);

    std::string folder_;
    bool open_ = false;
    int bytesPerSecond_ = 0;
    int frameBytes_ = 0;
    std::map<std::string, Mix_Chunk*> chunks_;
    std::array<MixerSlot, kChannels> slots_;
    std::array<Mix_Chunk*, kChannels> views_{};
    std::array<std::shared_ptr<SdlSoundChannel>, kChannels> active_;
};

}  // namespace tnd
