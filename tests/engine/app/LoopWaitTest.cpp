#include "engine/app/LoopWait.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace tnd {
namespace {

TEST(LoopWait, SleepsUntilTheFirstDeadlineRoundedUpOrUntilAnEvent) {
    const std::optional<double> none;
    struct Case {
        const char* what;
        std::optional<double> tick, timer, hook;
        int wait;
    };
    const double now = 1000;
    const Case cases[] = {
        {"nothing due: the next event", none, none, none, LoopWait::kUntilEvent},
        {"the next tick", 1041.67, none, none, 42},
        {"a timer before the tick", 1041.67, 1020, none, 20},
        {"a timer while ticks are stopped", none, 61000, none, 60000},
        {"a hook's limit is a length", none, 61000, 10, 10},
        {"a tick before the hook's limit", 1004.2, none, 10, 5},
        {"a due tick: at once", 999.5, none, none, 0},
        {"a timer in the past: at once", none, 200, none, 0},
        {"a hook that wants to run now", 1041.67, none, 0, 0},
        {"NaN counts as now", std::nan(""), none, none, 0},
        {"a timer days away fits", none, 1e13, none, 2147483647},
    };
    for (const Case& c : cases) EXPECT_EQ(LoopWait::compute(now, c.tick, c.timer, c.hook), c.wait) << c.what;
}

}  // namespace
}  // namespace tnd
