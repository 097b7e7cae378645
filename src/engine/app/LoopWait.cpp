#include "engine/app/LoopWait.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tnd {

int LoopWait::compute(double nowMs, std::optional<double> nextTickMs, std::optional<double> nextTimerMs,
                      std::optional<double> hookLimitMs) {
    std::optional<double> wait = hookLimitMs;
    for (const std::optional<double>& due : {nextTickMs, nextTimerMs}) {
        if (!due) continue;
        const double left = *due - nowMs;
        wait = wait ? std::min(*wait, left) : left;
    }
    if (!wait) return kUntilEvent;
    // NaN, a deadline in the past and a negative limit all mean: now.
    if (!(*wait > 0)) return 0;
    return int(std::min(std::ceil(*wait), double(std::numeric_limits<int>::max())));
}

}  // namespace tnd
