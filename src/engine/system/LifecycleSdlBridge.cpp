#include "engine/system/LifecycleSdlBridge.h"

#include <SDL_events.h>

namespace tnd {

LifecycleSdlBridge::LifecycleSdlBridge(Lifecycle& lifecycle) : lifecycle_(lifecycle) {}

bool LifecycleSdlBridge::handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
        setActive(false);
        return true;
    case SDL_APP_WILLENTERFOREGROUND:
    case SDL_APP_DIDENTERFOREGROUND:
        setActive(true);
        return true;
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
        if (!exited_) {
            exited_ = true;
            lifecycle_.raise(LifecycleEvent::Exiting);
        }
        return true;
    case SDL_WINDOWEVENT:
        break;
    default:
        return false;
    }
    switch (event.window.event) {
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
        setActive(false);
        return true;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
        setActive(true);
        return true;
    default:
        return false;
    }
}

void LifecycleSdlBridge::setActive(bool active) {
    if (active == active_ || exited_) return;
    active_ = active;
    lifecycle_.raise(active ? LifecycleEvent::Activate : LifecycleEvent::Deactivate);
}

}  // namespace tnd
