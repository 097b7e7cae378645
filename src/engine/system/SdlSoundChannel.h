#pragma once

#include "engine/system/MixerSlot.h"
#include "engine/system/SoundChannel.h"

namespace tnd {

// One play of a sound on an SDL_mixer channel (see SdlAudioService). While
// attached it reads its mixer slot; once it has ended or been stopped it is
// detached and keeps its last position.
class SdlSoundChannel : public SoundChannel {
public:
    struct Pass {
        double startMs = 0.0;     // offset of every pass in the sound
        double lengthMs = 0.0;    // length of the whole sound
        uint64_t passBytes = 0;   // bytes mixed per pass
        double bytesPerMs = 0.0;
        int32_t passes = 1;
    };

    SdlSoundChannel(int channel, MixerSlot* slot, const Pass& pass, double volume);

    double positionMs() const override;
    double volume() const override { return volume_; }
    void setVolume(double volume) override;
    void pause() override;
    void resume() override;
    void stop() override;
    bool isPlaying() const override { return slot_ != nullptr; }
    bool isPaused() const override { return paused_; }
    int32_t passesDone() const override { return passesDone_; }

    // Main loop, from SdlAudioService::update(): reports ended passes to the
    // listener; returns false once the channel has ended (it is detached).
    bool poll();
    // Detaches without halting (the service halts the mixer channel itself).
    void detach();
    int channel() const { return channel_; }

private:
    double positionFromBytes(uint64_t bytes) const;

    int channel_;
    MixerSlot* slot_;
    Pass pass_;
    double volume_;
    bool paused_ = false;
    int32_t passesDone_ = 0;
    double endedPositionMs_ = 0.0;
};

}  // namespace tnd
