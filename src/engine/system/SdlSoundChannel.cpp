#include "engine/system/SdlSoundChannel.h"

#include <SDL_mixer.h>

namespace tnd {

SdlSoundChannel::SdlSoundChannel(int channel, MixerSlot* slot, const Pass& pass, double volume)
    : channel_(channel), slot_(slot), pass_(pass), volume_(volume) {}

double SdlSoundChannel::positionMs() const {
    if (!slot_) return endedPositionMs_;
    return positionFromBytes(slot_->bytesMixed.load(std::memory_order_relaxed));
}

void SdlSoundChannel::setVolume(double volume) {
    volume_ = volume > 0.0 ? volume : 0.0;
    if (slot_) slot_->setGain(volume_);
}

void SdlSoundChannel::pause() {
    if (!slot_ || paused_) return;
    Mix_Pause(channel_);
    paused_ = true;
}

void SdlSoundChannel::resume() {
    if (!slot_ || !paused_) return;
    Mix_Resume(channel_);
    paused_ = false;
}

void SdlSoundChannel::stop() {
    if (!slot_) return;
    detach();
    Mix_HaltChannel(channel_);
}

bool SdlSoundChannel::poll() {
    if (!slot_) return false;
    bool done = slot_->done.load(std::memory_order_acquire);
    uint64_t bytes = slot_->bytesMixed.load(std::memory_order_relaxed);
    int32_t target = 1;
    if (pass_.passBytes > 0) {
        uint64_t passes = bytes / pass_.passBytes;
        target = passes >= static_cast<uint64_t>(pass_.passes) ? pass_.passes
                                                               : static_cast<int32_t>(passes);
    }
    while (passesDone_ < target) {
        ++passesDone_;
        bool last = passesDone_ >= pass_.passes || (done && passesDone_ == target);
        if (last) {
            endedPositionMs_ = positionFromBytes(bytes);
            slot_ = nullptr;
            paused_ = false;
        }
        notifyPassEnd();
        if (!slot_) return false;
    }
    // Halted from outside (or a pass cut short): ended without another pass.
    if (done) {
        detach();
        return false;
    }
    return true;
}

void SdlSoundChannel::detach() {
    if (!slot_) return;
    endedPositionMs_ = positionMs();
    slot_ = nullptr;
    paused_ = false;
}

double SdlSoundChannel::positionFromBytes(uint64_t bytes) const {
    if (pass_.passBytes == 0) return pass_.lengthMs;
    uint64_t total = pass_.passBytes * static_cast<uint64_t>(pass_.passes);
    if (bytes >= total) return pass_.lengthMs;
    return pass_.startMs + static_cast<double>(bytes % pass_.passBytes) / pass_.bytesPerMs;
}

}  // namespace tnd
