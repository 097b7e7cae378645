#pragma once

#include <memory>

#include "engine/display/EventDispatcher.h"
#include "engine/display/Sprite.h"

namespace tnd {

class Clock;
class Stage;
class TextField;

// The developer's frame-rate and memory monitor: a small dark box with the
// ticks counted in the last second and the resident memory, refreshed once a
// second (its text changes, and so is re-rasterised, only then).
class DebugMonitor : public Sprite {
public:
    DebugMonitor(Stage& stage, const Clock& clock);
    ~DebugMonitor() override;

private:
    void onTick();

    Stage& stage_;
    const Clock& clock_;
    std::shared_ptr<TextField> label_;
    Subscription token_;
    double windowStart_ = 0;
    int ticks_ = 0;
};

}  // namespace tnd
