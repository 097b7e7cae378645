#pragma once

#include <string>

namespace tnd {

class DisplayObject;
class EventDispatcher;

// A notification passed to listeners. The dispatcher fills in target and
// currentTarget; a bubbling event visits the target and then each of its
// parents up to the stage, unless a listener stops it.
class Event {
public:
    // Per-tick notification, sent by the stage to its own listeners.
    static constexpr const char* ENTER_FRAME = "enterFrame";
    // Lifecycle notifications, sent by the application to the stage.
    static constexpr const char* ACTIVATE = "activate";
    static constexpr const char* DEACTIVATE = "deactivate";
    static constexpr const char* EXITING = "exiting";

    explicit Event(std::string type, bool bubbles = false) : type_(std::move(type)), bubbles_(bubbles) {}
    virtual ~Event() = default;

    const std::string& type() const { return type_; }
    bool bubbles() const { return bubbles_; }

    // The dispatcher the event was sent to, and the one whose listeners run now.
    EventDispatcher* target() const { return target_; }
    EventDispatcher* currentTarget() const { return currentTarget_; }
    // The same two as display nodes; null when they are not nodes.
    DisplayObject* targetNode() const;
    DisplayObject* currentTargetNode() const;

    // No further dispatchers after the current one (its other listeners still run).
    void stopPropagation() { propagationStopped_ = true; }
    // Not even the remaining listeners of the current dispatcher.
    void stopImmediatePropagation() { propagationStopped_ = immediateStopped_ = true; }
    bool propagationStopped() const { return propagationStopped_; }
    bool immediatePropagationStopped() const { return immediateStopped_; }

private:
    friend class EventDispatcher;
    friend class DisplayObject;

    std::string type_;
    bool bubbles_ = false;
    EventDispatcher* target_ = nullptr;
    EventDispatcher* currentTarget_ = nullptr;
    bool propagationStopped_ = false;
    bool immediateStopped_ = false;
};

}  // namespace tnd
