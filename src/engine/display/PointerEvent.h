#pragma once

#include "engine/display/Event.h"

namespace tnd {

// A pointer (mouse or finger) notification routed by the stage. Every kind
// bubbles from the target up through its parents except ROLL_OVER and
// ROLL_OUT, which the stage sends separately to each node entered or left.
class PointerEvent : public Event {
public:
    static constexpr const char* DOWN = "pointerDown";
    static constexpr const char* UP = "pointerUp";
    static constexpr const char* MOVE = "pointerMove";
    // The topmost node under the pointer changed: OUT to the old one, OVER to
    // the new one (both bubble, so a parent also hears of moves between its
    // children; relatedObject is the other node).
    static constexpr const char* OVER = "pointerOver";
    static constexpr const char* OUT = "pointerOut";
    // Sent without bubbling to every node that the pointer entered or left,
    // counting a node as "under the pointer" while the target is inside it.
    static constexpr const char* ROLL_OVER = "rollOver";
    static constexpr const char* ROLL_OUT = "rollOut";
    // The pointer was released on another node than the one it went down on:
    // sent (bubbling) to the node it went down on, after UP went to the new one.
    static constexpr const char* RELEASE_OUTSIDE = "releaseOutside";
    // Sent to the stage only: the pointer left the stage (window left, touch
    // cancelled); the OUT and ROLL_OUT kinds precede it.
    static constexpr const char* LEAVE_STAGE = "pointerLeaveStage";

    PointerEvent(std::string type, int pointerId, double stageX, double stageY, double localX, double localY,
                 bool pressed, DisplayObject* relatedObject = nullptr);

    int pointerId() const { return pointerId_; }
    double stageX() const { return stageX_; }
    double stageY() const { return stageY_; }
    // The position in the target's own space (it does not change while the
    // event bubbles; use globalToLocal for another node's space).
    double localX() const { return localX_; }
    double localY() const { return localY_; }
    // Whether this pointer is pressed at the time of the event.
    bool pressed() const { return pressed_; }
    // For OVER/OUT/ROLL_*: the node the pointer came from or goes to (may be null).
    DisplayObject* relatedObject() const { return relatedObject_; }

private:
    int pointerId_;
    double stageX_, stageY_, localX_, localY_;
    bool pressed_;
    DisplayObject* relatedObject_;
};

}  // namespace tnd
