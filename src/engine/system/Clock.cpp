#include "engine/system/Clock.h"

#include <cmath>
#include <limits>

namespace tnd {

int32_t Clock::getTimer() const {
    double ms = monotonicMs();
    if (!(ms > 0.0)) return 0;
    // Modulo 2^32, then reinterpreted as signed: the wrap of a 32-bit timer.
    double wrapped = std::fmod(std::floor(ms), 4294967296.0);
    return static_cast<int32_t>(static_cast<uint32_t>(wrapped));
}

int32_t Clock::nowSeconds() const {
    double seconds = std::trunc(nowMs() / 1000.0);
    if (std::isnan(seconds)) return 0;
    constexpr double lo = std::numeric_limits<int32_t>::min();
    constexpr double hi = std::numeric_limits<int32_t>::max();
    if (seconds < lo) return std::numeric_limits<int32_t>::min();
    if (seconds > hi) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(seconds);
}

}  // namespace tnd
