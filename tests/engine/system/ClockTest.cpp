#include "engine/system/SystemClock.h"
#include "engine/system/VirtualClock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tnd {
namespace {

TEST(VirtualClock, AdvanceMovesBothClocksAndMoveWallOnlyTheWall) {
    VirtualClock clock;
    EXPECT_EQ(clock.nowMs(), VirtualClock::kDefaultStartMs);
    EXPECT_EQ(clock.nowSeconds(), 1767225600);
    EXPECT_EQ(clock.getTimer(), 0);

    for (int tick = 0; tick < 24; ++tick) clock.advance(1000.0 / 24.0);
    EXPECT_NEAR(clock.monotonicMs(), 1000.0, 1e-9);
    EXPECT_NEAR(clock.nowMs(), VirtualClock::kDefaultStartMs + 1000.0, 1e-3);

    // Two hours away, then back: the monotonic clock does not notice.
    clock.moveWall(2 * 3600 * 1000.0);
    EXPECT_EQ(clock.nowSeconds(), 1767225600 + 1 + 7200);
    clock.moveWall(-3 * 3600 * 1000.0);
    EXPECT_EQ(clock.nowSeconds(), 1767225600 + 1 - 3600);
    EXPECT_NEAR(clock.monotonicMs(), 1000.0, 1e-9);

    clock.setWallMs(1500.7);
    EXPECT_EQ(clock.nowMs(), 1500.7);
    EXPECT_EQ(clock.nowSeconds(), 1);
}

TEST(VirtualClock, AnHourOfTicksKeepsWallAndMonotonicInStep) {
    VirtualClock clock;
    for (int tick = 0; tick < 24 * 3600; ++tick) clock.advance(1000.0 / 24.0);
    EXPECT_NEAR(clock.monotonicMs(), 3600000.0, 1e-3);
    EXPECT_NEAR(clock.nowMs() - VirtualClock::kDefaultStartMs, 3600000.0, 1e-3);
    EXPECT_EQ(clock.nowSeconds(), 1767225600 + 3600);
}

TEST(VirtualClock, GetTimerTruncatesAndWrapsLikeA32BitTimer) {
    VirtualClock clock;
    clock.advance(41.9);
    EXPECT_EQ(clock.getTimer(), 41);
    VirtualClock late;
    late.advance(2147483647.0 + 1.0);  // one past the largest 32-bit value
    EXPECT_EQ(late.getTimer(), std::numeric_limits<int32_t>::min());
    late.advance(2147483648.0);
    EXPECT_EQ(late.getTimer(), 0);
}

TEST(Clock, NowSecondsTruncatesTowardZeroAndClampsOutOfRange) {
    struct Case {
        double wallMs;
        int32_t seconds;
    };
    const Case cases[] = {
        {999.9, 0},
        {-999.9, 0},
        {-1000.0, -1},
        {1e15, std::numeric_limits<int32_t>::max()},
        {-1e15, std::numeric_limits<int32_t>::min()},
    };
    for (const Case& c : cases) {
        VirtualClock clock(c.wallMs);
        EXPECT_EQ(clock.nowSeconds(), c.seconds) << c.wallMs;
    }
}

TEST(SystemClock, WallIsNearNowAndMonotonicNeverGoesBack) {
    SystemClock clock;
    EXPECT_GT(clock.nowMs(), 1.7e12);  // after 2023
    double a = clock.monotonicMs();
    double b = clock.monotonicMs();
    EXPECT_GE(a, 0.0);
    EXPECT_GE(b, a);
}

}  // namespace
}  // namespace tnd
