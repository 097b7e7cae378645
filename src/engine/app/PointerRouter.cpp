#include "engine/app/PointerRouter.h"

#include "engine/display/Stage.h"
#include "engine/render/VideoOutput.h"

#include <SDL_video.h>

namespace tnd {

int PointerRouter::fingerId(SDL_FingerID finger, bool create) {
    auto found = fingers_.find(finger);
    if (found != fingers_.end()) return found->second;
    if (!create) return 0;
    auto taken = [this](int id) {
        for (const auto& [key, used] : fingers_)
            if (used == id) return true;
        return false;
    };
    int id = 1;
    while (taken(id)) ++id;
    fingers_[finger] = id;
    return id;
}

bool PointerRouter::handle(const SDL_Event& event, Stage& stage, const VideoOutput& video) {
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return true;
        Point p = video.windowToStage(event.button.x, event.button.y);
        if (event.type == SDL_MOUSEBUTTONDOWN) stage.pointerDown(0, p.x, p.y);
        else stage.pointerUp(0, p.x, p.y);
        return true;
    }
    case SDL_MOUSEMOTION: {
        if (event.motion.which == SDL_TOUCH_MOUSEID) return true;
        Point p = video.windowToStage(event.motion.x, event.motion.y);
        stage.pointerMove(0, p.x, p.y);
        return true;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        const int id = fingerId(event.tfinger.fingerId, event.type == SDL_FINGERDOWN);
        if (id == 0) return true;  // a finger we never saw go down
        int w = 1, h = 1;
        if (video.window()) SDL_GetWindowSize(video.window(), &w, &h);
        Point p = video.windowToStage(event.tfinger.x * w, event.tfinger.y * h);
        if (event.type == SDL_FINGERDOWN) stage.pointerDown(id, p.x, p.y);
        if (event.type == SDL_FINGERMOTION) stage.pointerMove(id, p.x, p.y);
        if (event.type == SDL_FINGERUP) {
            stage.pointerUp(id, p.x, p.y);
            stage.pointerLeave(id);
            fingers_.erase(event.tfinger.fingerId);
        }
        return true;
    }
    case SDL_WINDOWEVENT:
        if (event.window.event != SDL_WINDOWEVENT_LEAVE) return false;
        stage.pointerLeave(0);
        return true;
    default:
        return false;
    }
}

}  // namespace tnd
