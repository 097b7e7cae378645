#pragma once

#include <functional>
#include <memory>

union SDL_Event;

namespace tnd {

class Lifecycle;
class LifecycleSdlBridge;

// The application's lifecycle notifier together with its SDL bridge: SDL's
// window and background events raise deactivate, activate and exiting, and
// each notification is also handed to a forwarder (the main loop sends it to
// the stage as an event). Kept apart from the display headers on purpose.
class LifecycleRelay {
public:
    enum class Kind { Activate, Deactivate, Exiting };
    using Forward = std::function<void(Kind)>;

    explicit LifecycleRelay(Forward forward);
    ~LifecycleRelay();

    Lifecycle& lifecycle() { return *lifecycle_; }
    // True when the event was a lifecycle event.
    bool handle(const SDL_Event& event);

private:
    std::unique_ptr<Lifecycle> lifecycle_;
    std::unique_ptr<LifecycleSdlBridge> bridge_;
};

}  // namespace tnd
