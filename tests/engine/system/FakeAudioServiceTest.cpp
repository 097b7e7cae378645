#include "engine/system/FakeAudioService.h"
#include "engine/system/FakeSoundChannel.h"
#include "engine/system/VirtualClock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tnd {
namespace {

struct FakeAudioTest : ::testing::Test {
    VirtualClock clock;
    FakeAudioService audio{clock};

    void SetUp() override { audio.addSound("Main1Sound", 1000); }
    void tick(double ms) {
        clock.advance(ms);
        audio.update();
    }
};

TEST_F(FakeAudioTest, PositionFollowsTheClockAndEveryPassStartsAtTheOffset) {
    auto channel = audio.play("Main1Sound", 60, 3, 0.6);
    ASSERT_TRUE(channel);
    int ends = 0;
    channel->setPassEndListener([&] { ++ends; });
    EXPECT_EQ(channel->positionMs(), 60);
    tick(500);
    EXPECT_EQ(channel->positionMs(), 560);
    tick(440);  // exactly one pass of 940 ms
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(channel->positionMs(), 60);
    tick(1880 + 100);  // two more passes at once: both reported
    EXPECT_EQ(ends, 3);
    EXPECT_FALSE(channel->isPlaying());
    EXPECT_EQ(channel->positionMs(), 1000) << "an ended sound rests at its end";
    tick(5000);
    EXPECT_EQ(ends, 3);
}

TEST_F(FakeAudioTest, PauseHoldsThePositionAndStopFreezesIt) {
    auto channel = audio.play("Main1Sound", 0, 1, 1.0);
    tick(300);
    channel->pause();
    tick(10000);
    EXPECT_TRUE(channel->isPlaying());
    EXPECT_TRUE(channel->isPaused());
    EXPECT_EQ(channel->positionMs(), 300);
    channel->resume();
    tick(200);
    EXPECT_EQ(channel->positionMs(), 500);
    channel->stop();
    tick(10000);
    EXPECT_FALSE(channel->isPlaying());
    EXPECT_EQ(channel->positionMs(), 500);
    EXPECT_EQ(channel->passesDone(), 0);
    std::vector<std::string> expected = {"play Main1Sound 0 1 1", "load Main1Sound",
                                         "pause Main1Sound", "resume Main1Sound",
                                         "stop Main1Sound"};
    EXPECT_EQ(audio.calls(), expected);
}

TEST_F(FakeAudioTest, ListenerMayStartTheNextPassItself) {
    // A player that restarts its sound from the end-of-pass notification.
    std::shared_ptr<SoundChannel> current = audio.play("Main1Sound", 70, 1, 0.6);
    int restarts = 0;
    std::function<void()> again = [&] {
        ++restarts;
        current = audio.play("Main1Sound", 70, 1, 0.6);
        current->setPassEndListener(again);
    };
    current->setPassEndListener(again);
    for (int i = 0; i < 100; ++i) tick(50);  // 5 s: five passes of 930 ms
    EXPECT_EQ(restarts, 5);
    // Each restart waits for the next tick (50 ms steps): the fifth began at 4750.
    EXPECT_EQ(current->positionMs(), 70 + 250);
}

TEST_F(FakeAudioTest, ListenerMayClearItselfAndDropTheChannel) {
    std::shared_ptr<SoundChannel> channel = audio.play("Main1Sound", 0, 2, 1.0);
    std::string captured = "kept alive by the copy";
    std::string seen;
    channel->setPassEndListener([&, captured] {
        channel->setPassEndListener(nullptr);
        channel.reset();
        seen = captured;
    });
    tick(1000);
    EXPECT_EQ(seen, captured);
    EXPECT_EQ(channel, nullptr);
    tick(1000);
}

TEST_F(FakeAudioTest, BadRequestsNeverCrash) {
    EXPECT_EQ(audio.play("NoSuchSound", 0, 1, 1.0), nullptr);
    EXPECT_FALSE(audio.load("NoSuchSound"));
    EXPECT_EQ(audio.lengthMs("NoSuchSound"), 0.0);

    // Start beyond the end: one ended pass, reported at the next update.
    auto late = audio.play("Main1Sound", 5000, AudioService::kForever, 1.0);
    ASSERT_TRUE(late);
    int ends = 0;
    late->setPassEndListener([&] { ++ends; });
    tick(0);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(late->isPlaying());

    auto odd = audio.play("Main1Sound", -20, 0, -3.0);
    ASSERT_TRUE(odd);
    EXPECT_EQ(odd->positionMs(), 0);
    EXPECT_EQ(odd->volume(), 0.0);
    tick(1000);
    EXPECT_FALSE(odd->isPlaying()) << "0 passes count as one";
}

}  // namespace
}  // namespace tnd
