#pragma once

#include "engine/system/Lifecycle.h"

union SDL_Event;

namespace tnd {

// Turns SDL's window and application events into lifecycle notifications:
// minimised or hidden (and the phones' background events) -> deactivate,
// restored or shown (and the foreground events) -> activate, quit ->
// exiting. SDL often sends several events for one change (hidden, then
// minimised); the bridge raises each notification once per change.
class LifecycleSdlBridge {
public:
    explicit LifecycleSdlBridge(Lifecycle& lifecycle);

    // Returns true when the event was a lifecycle event (raised or not).
    bool handle(const SDL_Event& event);

    bool active() const { return active_; }

private:
    void setActive(bool active);

    Lifecycle& lifecycle_;
    bool active_ = true;
    bool exited_ = false;
};

}  // namespace tnd
