#include "engine/system/SdlAudioService.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace tnd {
namespace {

namespace fs = std::filesystem;

void put16(std::ofstream& out, uint16_t v) { out.put(char(v & 0xff)).put(char(v >> 8)); }
void put32(std::ofstream& out, uint32_t v) {
    put16(out, uint16_t(v & 0xffff));
    put16(out, uint16_t(v >> 16));
}

// A 44.1 kHz 16-bit stereo tone (the mixer's own format: no conversion).
void writeTone(const fs::path& path, int ms) {
    const uint32_t frames = 44100u * uint32_t(ms) / 1000u;
    std::ofstream out(path, std::ios::binary);
    out << "RIFF";
    put32(out, 36 + frames * 4);
    out << "WAVEfmt ";
    put32(out, 16);
    put16(out, 1);
    put16(out, 2);
    put32(out, 44100);
    put32(out, 44100 * 4);
    put16(out, 4);
    put16(out, 16);
    out << "data";
    put32(out, frames * 4);
    for (uint32_t i = 0; i < frames; ++i) {
        auto v = int16_t(8000 * std::sin(i * 0.05));
        put16(out, uint16_t(v));
        put16(out, uint16_t(v));
    }
}

struct SdlAudioTest : ::testing::Test {
    fs::path dir = fs::temp_directory_path() / ("tnd_audio_" + std::to_string(::getpid()));
    void SetUp() override {
        // Never a real sound card in tests: the dummy driver is always there.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        fs::create_directories(dir);
        writeTone(dir / "Tone.wav", 300);
        std::ofstream(dir / "Broken.wav") << "not a wave file";
    }
    void TearDown() override { fs::remove_all(dir); }
};

// One short run on the real mixer (the dummy driver plays in real time).
TEST_F(SdlAudioTest, PlaysPassesFromAnOffsetOnTheRealMixer) {
    SdlAudioService audio(dir.string());
    ASSERT_TRUE(audio.available());
    ASSERT_TRUE(audio.load("Tone"));
    EXPECT_NEAR(audio.lengthMs("Tone"), 300.0, 0.1);

    auto channel = audio.play("Tone", 200, 2, 1.5);
    ASSERT_TRUE(channel);
    std::vector<double> endPositions;
    channel->setPassEndListener([&] { endPositions.push_back(channel->positionMs()); });
    double lowest = 1e9;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (channel->isPlaying() && std::chrono::steady_clock::now() < deadline) {
        audio.update();
        lowest = std::min(lowest, channel->positionMs());
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_FALSE(channel->isPlaying());
    EXPECT_EQ(channel->passesDone(), 2);
    ASSERT_EQ(endPositions.size(), 2u);
    EXPECT_EQ(endPositions.back(), 300.0);
    EXPECT_GE(lowest, 200.0) << "every pass starts at the offset";

    // Pause holds the position; stop frees the channel and keeps where it was.
    auto second = audio.play("Tone", 0, AudioService::kForever, 0.5);
    ASSERT_TRUE(second);
    second->pause();
    double held = second->positionMs();
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    audio.update();
    EXPECT_EQ(second->positionMs(), held);
    EXPECT_TRUE(second->isPaused());
    second->resume();
    second->stop();
    double stoppedAt = second->positionMs();
    audio.update();
    EXPECT_FALSE(second->isPlaying());
    EXPECT_EQ(second->positionMs(), stoppedAt);
}

// The mixer frees a channel a moment before it reports the end of its sound
// (its finished hook runs first, then the effects' end calls). A sound
// started on that channel inside the moment must not take the old sound's
// end report for its own. The hook holds the moment open for 100 ms.
std::atomic<int> finishedHookCalls{0};
void slowFinishedHook(int) {
    if (finishedHookCalls.fetch_add(1) == 0) std::this_thread::sleep_for(std::chrono::milliseconds(100));
}

TEST_F(SdlAudioTest, SoundStartedAsTheChannelFreesKeepsPlaying) {
    SdlAudioService audio(dir.string());
    ASSERT_TRUE(audio.available());
    finishedHookCalls = 0;
    Mix_ChannelFinished(slowFinishedHook);
    auto first = audio.play("Tone", 250, 1, 1.0);
    ASSERT_TRUE(first);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (finishedHookCalls == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_EQ(finishedHookCalls, 1);
    audio.update();
    EXPECT_FALSE(first->isPlaying());
    auto second = audio.play("Tone", 0, 1, 1.0);
    ASSERT_TRUE(second);
    audio.update();
    EXPECT_TRUE(second->isPlaying()) << "the first sound's end was taken for the second's";
    EXPECT_EQ(second->passesDone(), 0);
    Mix_ChannelFinished(nullptr);
    second->stop();
}

TEST_F(SdlAudioTest, BadNamesAndFilesPlayNothing) {
    SdlAudioService audio(dir.string());
    ASSERT_TRUE(audio.available());
    const char* bad[] = {"", "Missing", "Broken", "../Tone", "sub/Tone", "Tone.wav\\x"};
    for (const char* name : bad) {
        EXPECT_FALSE(audio.load(name)) << name;
        EXPECT_EQ(audio.play(name, 0, 1, 1.0), nullptr) << name;
        EXPECT_EQ(audio.lengthMs(name), 0.0) << name;
    }
    // At or past the end: one ended pass at the next update, nothing mixed.
    auto late = audio.play("Tone", 1e12, AudioService::kForever, 1.0);
    ASSERT_TRUE(late);
    int ends = 0;
    late->setPassEndListener([&] { ++ends; });
    audio.update();
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(late->isPlaying());
    EXPECT_EQ(late->positionMs(), 300.0);
}

TEST(MixerSlot, GainIsAlwaysFiniteAndNeverNegative) {
    const struct {
        double volume;
        float gain;
    } cases[] = {
        {1.5, 1.5f},
        {0.0, 0.0f},
        {-1.0, 0.0f},
        {std::nan(""), 0.0f},
        {1e300, 65536.0f},
        {HUGE_VAL, 65536.0f},
    };
    for (const auto& c : cases) {
        MixerSlot slot;
        slot.setGain(c.volume);
        EXPECT_EQ(slot.gain.load(), c.gain) << c.volume;
    }
}

TEST_F(SdlAudioTest, ChannelsOutliveTheService) {
    std::shared_ptr<SoundChannel> kept;
    {
        SdlAudioService audio(dir.string());
        ASSERT_TRUE(audio.available());
        kept = audio.play("Tone", 0, 1, 1.0);
        ASSERT_TRUE(kept);
    }
    EXPECT_FALSE(kept->isPlaying());
    kept->pause();
    kept->resume();
    kept->setVolume(2.0);
    kept->stop();
    EXPECT_GE(kept->positionMs(), 0.0);
}

}  // namespace
}  // namespace tnd
