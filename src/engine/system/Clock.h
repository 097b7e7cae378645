#pragma once

#include <cstdint>

namespace tnd {

// The one source of time for the whole game. Production, idle time and the
// video wait read the wall clock (ms since 1970); tap timing and timers read
// the monotonic clock (ms since start); the suspend stamp uses whole seconds.
class Clock {
public:
    virtual ~Clock() = default;

    // Wall-clock milliseconds since 1970-01-01 00:00 UTC.
    virtual double nowMs() const = 0;
    // Monotonic milliseconds since the clock was created, with fractions.
    virtual double monotonicMs() const = 0;

    // Monotonic milliseconds since start as a 32-bit integer (truncated;
    // wraps around after about 24.8 days like any 32-bit millisecond timer).
    int32_t getTimer() const;
    // Whole seconds since 1970, truncated toward zero and held within the
    // 32-bit range (a wall time outside it is clamped, never undefined).
    int32_t nowSeconds() const;
};

}  // namespace tnd
