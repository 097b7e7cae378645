/*
 * Keeps the time and height of a press and compares a later release with them, after bringing both
 * into 32-bit ranges.
 */
#include "home/TapRule.h"

#include <cmath>

namespace tnd {

namespace {

uint32_t toUint32Ms(double ms) {
    if (!std::isfinite(ms) || ms < 0) return 0;
    return static_cast<uint32_t>(std::fmod(std::trunc(ms), 4294967296.0));
}

// Clamped first, since casting a double outside the int32_t range is undefined.
int32_t toInt32Y(double y) {
    if (!std::isfinite(y)) return 0;
    if (y > 2147483647.0) return 2147483647;
    if (y < -2147483648.0) return -2147483647 - 1;
    return static_cast<int32_t>(y);
}

}  // namespace

void TapRule::press(double monotonicMs, double stageY) {
    downTime = toUint32Ms(monotonicMs);
    mousePosY = toInt32Y(stageY);
}

bool TapRule::inTime(double monotonicMs) const {
    // A press at 4294967290 and a release at 4294967400, reduced to 104, still give 110 ms.
    const uint32_t elapsed = toUint32Ms(monotonicMs) - downTime;  // wraps, by design
    return elapsed <= kMaxMs;
}

bool TapRule::accepts(double monotonicMs, double stageY) const {
    if (!inTime(monotonicMs)) return false;
    return std::fabs(static_cast<double>(toInt32Y(stageY)) - mousePosY) <= mouseMoveMax;
}

}  // namespace tnd
