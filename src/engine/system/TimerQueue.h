#pragma once

#include "engine/system/Clock.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>

#include "engine/display/Subscription.h"

namespace tnd {

using TimerId = uint64_t;

// Repeating and one-shot timers, fired from the main loop by update() whether
// or not ticks are running. Times come from the clock's monotonic time.
// A timer fires every occurrence that has come due, in time order across all
// timers (ties in creation order). A timer stopped or removed inside any
// callback does not fire again; timers added inside a callback wait for their
// own delay. Delays under 1 ms count as 1 ms. A timer exists as long as the
// subscription add() returned; its id() names it in the other calls. A timer that is more than
// kMaxCatchUp occurrences behind (a long stall) fires once and then skips to
// the present instead of replaying them all.
class TimerQueue {
public:
    static constexpr int32_t kMaxCatchUp = 1000;

    explicit TimerQueue(const Clock& clock);
    TimerQueue(const TimerQueue&) = delete;
    TimerQueue& operator=(const TimerQueue&) = delete;

    // repeatCount: how many times it fires before stopping by itself; 0 means
    // it repeats until stopped; 1 is a one-shot. New timers are not running.
    // The calls below do nothing for unknown or removed ids.
    Subscription add(double delayMs, int32_t repeatCount, std::function<void()> callback);

    // Starts (or continues) the timer: its next occurrence is one delay from now.
    void start(TimerId id);
    // Stops it; its count of occurrences stays.
    void stop(TimerId id);
    // Stops it and sets its count of occurrences back to 0.
    void reset(TimerId id);
    // Changes the delay; a running timer's next occurrence is one new delay from now.
    void setDelay(TimerId id, double delayMs);

    bool running(TimerId id) const;
    int32_t currentCount(TimerId id) const;
    bool exists(TimerId id) const;

    // Fires every due occurrence. Call once per main-loop iteration.
    void update();
    // The monotonic time of the earliest occurrence of any running timer
    // (perhaps already past), or nothing when no timer runs: how long the
    // main loop may sleep.
    std::optional<double> nextDueMs() const;

private:
    struct Timer {
        double delayMs = 1.0;
        int32_t repeatCount = 0;
        int32_t count = 0;
        bool running = false;
        bool removed = false;
        double dueMs = 0.0;
        std::function<void()> callback;
    };

    void remove(TimerId id);
    Timer* find(TimerId id);
    const Timer* find(TimerId id) const;
    Timer* nextDue(double now, TimerId& idOut);
    void fire(Timer& timer, double now);
    void eraseRemoved();

    const Clock& clock_;
    std::map<TimerId, Timer> timers_;
    TimerId nextId_ = 1;
    int firingDepth_ = 0;
    SubscriptionSource subscriptions_;
};

}  // namespace tnd
