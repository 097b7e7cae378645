#include "engine/app/LifecycleRelay.h"

#include "engine/system/Lifecycle.h"
#include "engine/system/LifecycleSdlBridge.h"

namespace tnd {

LifecycleRelay::LifecycleRelay(Forward forward)
    : lifecycle_(std::make_unique<Lifecycle>()), bridge_(std::make_unique<LifecycleSdlBridge>(*lifecycle_)) {
    // First, so that the stage hears of a change before the game's own listeners.
    const std::pair<LifecycleEvent, Kind> kinds[] = {{LifecycleEvent::Activate, Kind::Activate},
                                                     {LifecycleEvent::Deactivate, Kind::Deactivate},
                                                     {LifecycleEvent::Exiting, Kind::Exiting}};
    for (auto [event, kind] : kinds)
        lifecycle_->add(event, [forward, kind = kind] { forward(kind); }, ListenerOrder::First);
}

LifecycleRelay::~LifecycleRelay() = default;

bool LifecycleRelay::handle(const SDL_Event& event) {
    return bridge_->handle(event);
}

}  // namespace tnd
