#pragma once

#include <cstdint>
#include <functional>

namespace tnd {

// One playing sound, as returned by AudioService::play. It stays valid after
// the sound has ended or been stopped: its position then stays where the
// sound ended. State changes that come from the audio side (a pass ended,
// the last pass ended) are applied by AudioService::update() on the main
// loop, which also calls the pass-end listener; positionMs() is live.
class SoundChannel {
public:
    using PassEndListener = std::function<void()>;

    virtual ~SoundChannel() = default;

    // Position in the sound in ms: the start offset plus what has been played
    // of the current pass. At the end of the last pass, the sound's length.
    virtual double positionMs() const = 0;
    virtual double volume() const = 0;
    // Linear gain: 0 silent, 1 as recorded, above 1 amplifies (clipped).
    virtual void setVolume(double volume) = 0;
    // Pausing keeps the position; resuming continues from it.
    virtual void pause() = 0;
    virtual void resume() = 0;
    // Ends the sound for good; no more pass-end calls.
    virtual void stop() = 0;

    // True from play until stop() or until update() has seen the last pass
    // end (paused channels count as playing).
    virtual bool isPlaying() const = 0;
    virtual bool isPaused() const = 0;
    // Passes completed so far (as seen by update()).
    virtual int32_t passesDone() const = 0;

    // Called from AudioService::update() once for every pass that ended,
    // the last one included (isPlaying() is already false then).
    void setPassEndListener(PassEndListener listener) { passEnd_ = std::move(listener); }

protected:
    // Calls a copy: the listener may replace or clear itself while it runs.
    void notifyPassEnd() {
        if (!passEnd_) return;
        PassEndListener listener = passEnd_;
        listener();
    }

private:
    PassEndListener passEnd_;
};

}  // namespace tnd
