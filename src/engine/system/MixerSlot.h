#pragma once

#include <atomic>
#include <cstdint>

namespace tnd {

// What the audio thread and the main loop share about one mixer channel.
// The audio thread only reads the gain and adds to the byte count; the done
// flag is set when the mixer ends or halts the channel.
struct MixerSlot {
    std::atomic<uint64_t> bytesMixed{0};
    std::atomic<float> gain{1.0f};
    std::atomic<bool> done{false};
};

}  // namespace tnd
