#pragma once

#include <SDL_events.h>

#include <map>

namespace tnd {

class Stage;
class VideoOutput;

// Turns SDL's mouse and touch events into the stage's pointer calls, in
// stage units: the mouse is pointer 0, each finger gets the lowest free id
// from 1 for as long as it touches. The mouse events that SDL makes up from
// touches are dropped so that a tap is not seen twice. A finger that lifts,
// and the mouse leaving the window, end with pointerLeave.
class PointerRouter {
public:
    // True when the event was a pointer event.
    bool handle(const SDL_Event& event, Stage& stage, const VideoOutput& video);

private:
    int fingerId(SDL_FingerID finger, bool create);

    std::map<SDL_FingerID, int> fingers_;
};

}  // namespace tnd
