#pragma once

#include "engine/system/Clock.h"

namespace tnd {

// A clock that only moves when told to, for headless runs and tests. The main
// loop advances it by one tick's time per tick; a test can move the wall clock
// alone (forward or back) to play an absence of hours in no time.
// It starts at kDefaultStartMs (2026-01-01 00:00:00 UTC) on the wall clock and
// at 0 on the monotonic clock, so every run sees the same times.
class VirtualClock : public Clock {
public:
    static constexpr double kDefaultStartMs = 1767225600000.0;

    explicit VirtualClock(double startWallMs = kDefaultStartMs);

    double nowMs() const override { return wallBaseMs_ + monotonicMs_; }
    double monotonicMs() const override { return monotonicMs_; }

    // Moves both clocks forward by ms (ms must not be negative).
    void advance(double ms);
    // Moves only the wall clock, by a positive or negative amount.
    void moveWall(double ms);
    // Sets the wall clock to an absolute time; the monotonic clock stays.
    void setWallMs(double wallMs);

private:
    // The wall clock is kept as an offset from the monotonic one, so adding
    // many fractional ticks does not lose precision against a large epoch time.
    double wallBaseMs_;
    double monotonicMs_ = 0.0;
};

}  // namespace tnd
