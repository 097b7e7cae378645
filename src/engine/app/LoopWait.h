#pragma once

#include <optional>

namespace tnd {

// How long the windowed main loop sleeps in the event wait before its next
// turn: until the next tick (while ticks run), the next running timer, or
// the soonest a loop hook wants to run again, whichever comes first; with
// none of them, until the next event. Deadlines round up to whole
// milliseconds, so the loop wakes at or just after a deadline, never
// spinning just before it; anything already due gives 0.
class LoopWait {
public:
    // Wait for the next event, however long that is.
    static constexpr int kUntilEvent = -1;

    // Times in the clock's monotonic milliseconds; hookLimitMs is a length
    // (the longest the hooks let the loop sleep). Returns milliseconds, or
    // kUntilEvent.
    static int compute(double nowMs, std::optional<double> nextTickMs, std::optional<double> nextTimerMs,
                       std::optional<double> hookLimitMs);
};

}  // namespace tnd
