#pragma once

#include "engine/system/SoundChannel.h"

#include <cstdint>
#include <memory>
#include <string>

namespace tnd {

// Plays the game's sound assets on channels. A sound is named like the art
// asset ("LvupSound") and read from "<sound folder>/<name>.wav". Every call
// is safe with bad input: an unknown or unreadable sound, a missing audio
// device or no free channel make play() return nullptr, never throw.
class AudioService {
public:
    // Passes at or above this count loop practically forever.
    static constexpr int32_t kForever = 2147483647;

    virtual ~AudioService() = default;

    // Loads (decodes) a sound ahead of playing; true when it is ready.
    // Loading a loaded sound again does nothing and returns true.
    virtual bool load(const std::string& name) = 0;
    // Length of a loaded sound in ms; 0 when not loaded.
    virtual double lengthMs(const std::string& name) const = 0;

    // Plays `passes` passes of the sound (less than 1 counts as 1), each pass
    // from startMs to the end of the sound, at the given volume. Loads the
    // sound first when needed. A start at or beyond the end plays nothing:
    // the channel reports one ended pass and stops at the next update().
    virtual std::shared_ptr<SoundChannel> play(const std::string& name, double startMs,
                                               int32_t passes, double volume) = 0;

    // Applies what the audio side reported (ended passes) and calls the
    // channels' pass-end listeners. Call once per main-loop iteration.
    virtual void update() = 0;
};

}  // namespace tnd
