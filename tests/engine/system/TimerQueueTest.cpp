#include "engine/system/TimerQueue.h"
#include "engine/system/VirtualClock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tnd {
namespace {

struct TimerQueueTest : ::testing::Test {
    VirtualClock clock;
    TimerQueue timers{clock};
    std::vector<std::string> fired;
    std::vector<Subscription> kept;

    TimerId addLogged(const std::string& name, double delayMs, int32_t repeats) {
        kept.push_back(timers.add(delayMs, repeats, [this, name] { fired.push_back(name); }));
        return kept.back().id();
    }
};

TEST_F(TimerQueueTest, FiresFromUpdateAloneWithNoTicksRunning) {
    // The watchdog's shape: a repeating 10 s timer, ticks stopped, only the
    // main loop's update() calls.
    TimerId id = addLogged("watch", 10000, 0);
    timers.update();
    EXPECT_TRUE(fired.empty()) << "not started yet";
    timers.start(id);
    clock.advance(9999);
    timers.update();
    EXPECT_TRUE(fired.empty());
    clock.advance(1);
    timers.update();
    EXPECT_EQ(fired.size(), 1u);
    clock.advance(30000);
    timers.update();
    EXPECT_EQ(fired.size(), 4u) << "every due occurrence fires";
    EXPECT_EQ(timers.currentCount(id), 4);
    EXPECT_TRUE(timers.running(id));
}

TEST_F(TimerQueueTest, DueOccurrencesFireInTimeOrderAcrossTimers) {
    timers.start(addLogged("a300", 300, 0));
    timers.start(addLogged("b200", 200, 0));
    timers.start(addLogged("c200", 200, 1));
    clock.advance(650);
    timers.update();
    std::vector<std::string> expected = {"b200", "c200", "a300", "b200", "a300", "b200"};
    EXPECT_EQ(fired, expected);
}

TEST_F(TimerQueueTest, RepeatCountEndsTheTimerAndResetStartsCountingAgain) {
    TimerId id = addLogged("x", 100, 2);
    timers.start(id);
    clock.advance(1000);
    timers.update();
    EXPECT_EQ(fired.size(), 2u);
    EXPECT_FALSE(timers.running(id));
    EXPECT_EQ(timers.currentCount(id), 2);

    timers.reset(id);
    EXPECT_EQ(timers.currentCount(id), 0);
    timers.start(id);
    clock.advance(100);
    timers.update();
    EXPECT_EQ(fired.size(), 3u);
}

TEST_F(TimerQueueTest, StopAndRemoveInsideCallbacksTakeEffectAtOnce) {
    TimerId victim = 0;
    Subscription self;
    self = timers.add(100, 0, [&] {
        fired.push_back("self");
        self.reset();  // removing the running timer from its own callback
        timers.stop(victim);
    });
    const TimerId selfId = self.id();
    victim = addLogged("victim", 100, 0);  // due at the same time, created later
    timers.start(selfId);
    timers.start(victim);
    clock.advance(500);
    timers.update();
    EXPECT_EQ(fired, std::vector<std::string>{"self"});
    EXPECT_FALSE(timers.exists(selfId));
    EXPECT_TRUE(timers.exists(victim));
    EXPECT_FALSE(timers.running(victim));
    self.reset();  // twice: ignored
}

TEST_F(TimerQueueTest, ATimerEndsWithItsSubscriptionAndOutlivingTheQueueIsSafe) {
    TimerId id = 0;
    {
        Subscription scoped = timers.add(100, 0, [this] { fired.push_back("scoped"); });
        id = scoped.id();
        timers.start(id);
    }
    clock.advance(500);
    timers.update();
    EXPECT_TRUE(fired.empty());
    EXPECT_FALSE(timers.exists(id));

    Subscription outliving;
    {
        TimerQueue brief(clock);
        outliving = brief.add(100, 0, [] {});
    }
    EXPECT_FALSE(outliving.active());
}

TEST_F(TimerQueueTest, TimerAddedInCallbackWaitsForItsOwnDelay) {
    Subscription outer = timers.add(100, 1, [&] {
        fired.push_back("outer");
        timers.start(addLogged("inner", 100, 1));
    });
    timers.start(outer.id());
    clock.advance(100);
    timers.update();
    EXPECT_EQ(fired, std::vector<std::string>{"outer"});
    clock.advance(100);
    timers.update();
    EXPECT_EQ(fired, (std::vector<std::string>{"outer", "inner"}));
}

TEST_F(TimerQueueTest, SetDelayRestartsTheWaitAndBadDelaysBecomeOneMs) {
    TimerId id = addLogged("x", 1000, 0);
    timers.start(id);
    clock.advance(900);
    timers.setDelay(id, 500);
    clock.advance(400);
    timers.update();
    EXPECT_TRUE(fired.empty());
    clock.advance(100);
    timers.update();
    EXPECT_EQ(fired.size(), 1u);

    TimerId zero = addLogged("zero", 0, 0);
    timers.setDelay(id, -5);
    timers.stop(id);
    timers.start(zero);
    fired.clear();
    clock.advance(5);
    timers.update();
    EXPECT_EQ(fired.size(), 5u) << "a 0 ms delay counts as 1 ms, never a busy loop";
}

TEST_F(TimerQueueTest, LongStallDoesNotReplayEveryMissedOccurrence) {
    TimerId id = addLogged("x", 1, 0);
    timers.start(id);
    clock.advance(3600 * 1000.0);
    timers.update();
    EXPECT_LE(fired.size(), static_cast<size_t>(TimerQueue::kMaxCatchUp) + 1);
    EXPECT_GE(fired.size(), 1u);
    fired.clear();
    clock.advance(1);
    timers.update();
    EXPECT_EQ(fired.size(), 1u) << "back in step with the present";
}

TEST_F(TimerQueueTest, NextDueIsTheEarliestRunningOccurrence) {
    EXPECT_FALSE(timers.nextDueMs()) << "no timers";
    TimerId slow = addLogged("slow", 500, 0);
    TimerId fast = addLogged("fast", 120, 2);
    EXPECT_FALSE(timers.nextDueMs()) << "none running";
    timers.start(slow);
    timers.start(fast);
    EXPECT_EQ(timers.nextDueMs(), 120);
    clock.advance(130);
    EXPECT_EQ(timers.nextDueMs(), 120) << "a due occurrence not yet fired is in the past";
    timers.update();
    EXPECT_EQ(timers.nextDueMs(), 240);
    clock.advance(110);
    timers.update();  // the fast one's last occurrence: it stops
    EXPECT_EQ(timers.nextDueMs(), 500);
    kept.front().reset();  // ends the slow one
    EXPECT_FALSE(timers.nextDueMs());
}

TEST_F(TimerQueueTest, UnknownIdsAreHarmless) {
    timers.start(42);
    timers.stop(42);
    timers.reset(42);
    timers.setDelay(42, 10);
    EXPECT_FALSE(timers.running(42));
    EXPECT_EQ(timers.currentCount(42), 0);
    timers.update();
}

}  // namespace
}  // namespace tnd
