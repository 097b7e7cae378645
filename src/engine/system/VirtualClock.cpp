#include "engine/system/VirtualClock.h"

#include <cassert>
#include <cmath>

namespace tnd {

VirtualClock::VirtualClock(double startWallMs) : wallBaseMs_(startWallMs) {
    assert(std::isfinite(startWallMs) && "VirtualClock: start time must be finite");
}

void VirtualClock::advance(double ms) {
    assert(ms >= 0.0 && std::isfinite(ms) && "VirtualClock::advance: time only moves forward");
    monotonicMs_ += ms;
}

void VirtualClock::moveWall(double ms) {
    assert(std::isfinite(ms) && "VirtualClock::moveWall: amount must be finite");
    wallBaseMs_ += ms;
}

void VirtualClock::setWallMs(double wallMs) {
    assert(std::isfinite(wallMs) && "VirtualClock::setWallMs: time must be finite");
    wallBaseMs_ = wallMs - monotonicMs_;
}

}  // namespace tnd
