#pragma once

#include <cstdint>

namespace tnd {

// The rule every buy control of the game screen obeys: a release counts as a
// press only when it comes at most 200 ms after the press and at most 10
// units above or below it, so dragging a list or holding a finger down never
// buys anything. The press time is kept as 32-bit unsigned milliseconds, and
// the difference is taken modulo 2^32, so the rule holds across a wrap.
class TapRule {
public:
    static constexpr uint32_t kMaxMs = 200;
    static constexpr double mouseMoveMax = 10;

    // click_down: records the press.
    void press(double monotonicMs, double stageY);
    // Whether a release now at stageY still counts as the recorded press.
    bool accepts(double monotonicMs, double stageY) const;
    // Only the time half of the rule.
    bool inTime(double monotonicMs) const;

    uint32_t downTime = 0;
    int32_t mousePosY = 0;
};

}  // namespace tnd
