#pragma once

#include <atomic>
#include <cstdint>

namespace tnd {

// What the audio thread and the main loop share about one mixer channel.
// The audio thread only reads the gain and adds to the byte count; the done
// flag is set when the mixer ends or halts the channel.
struct MixerSlot {
    // Beyond this every sample clips to full scale anyway; the bound keeps
    // the audio thread's arithmetic finite (0 times an infinite gain is NaN).
    static constexpr double kMaxGain = 65536.0;

    std::atomic<uint64_t> bytesMixed{0};
    std::atomic<float> gain{1.0f};
    std::atomic<bool> done{false};

    // Main thread: the gain for a volume (negative and NaN give silence).
    void setGain(double volume) {
        float g = volume > 0.0 ? static_cast<float>(volume < kMaxGain ? volume : kMaxGain) : 0.0f;
        gain.store(g, std::memory_order_relaxed);
    }
};

}  // namespace tnd
