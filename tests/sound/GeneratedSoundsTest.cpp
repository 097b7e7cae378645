#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "engine/system/SdlAudioService.h"
#include "sound/SoundMaster.h"
#include "sound/SoundTable.h"

namespace tnd {
namespace {

const std::string kFolder = std::string(TND_GENERATED_DIR) + "/sounds";

// The samples of a 16-bit mono 44.1 kHz WAV file, or nothing when the file
// is missing or has another format.
std::optional<std::vector<int16_t>> readWav(const std::string& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    std::vector<char> bytes(in ? size_t(in.tellg()) : 0);
    in.seekg(0);
    in.read(bytes.data(), std::streamsize(bytes.size()));
    auto u32 = [&](size_t at) { uint32_t v; std::memcpy(&v, &bytes[at], 4); return v; };
    auto u16 = [&](size_t at) { uint16_t v; std::memcpy(&v, &bytes[at], 2); return v; };
    if (bytes.size() < 44 || std::memcmp(bytes.data(), "RIFF", 4) != 0) return std::nullopt;
    if (u16(20) != 1 || u16(22) != 1 || u32(24) != 44100 || u16(34) != 16) return std::nullopt;
    if (std::memcmp(&bytes[36], "data", 4) != 0 || 44 + size_t(u32(40)) != bytes.size()) return std::nullopt;
    std::vector<int16_t> samples(u32(40) / 2);
    std::memcpy(samples.data(), &bytes[44], samples.size() * 2);
    return samples;
}

TEST(GeneratedSoundsTest, EveryFileHasItsLengthNoClippingAndNoClicks) {
    const int16_t kMinus1dB = int16_t(32767 * std::pow(10.0, -1 / 20.0));
    std::vector<SoundEntry> sounds = SoundTable::entries();
    sounds.push_back({"", true, SoundTable::kSilentLoopAsset, 0, 1, 0});
    for (const SoundEntry& e : sounds) {
        SCOPED_TRACE(e.asset);
        std::optional<std::vector<int16_t>> s = readWav(kFolder + "/" + e.asset + ".wav");
        ASSERT_TRUE(s && !s->empty());
        int peak = 0, largestStep = 0;
        for (size_t i = 0; i < s->size(); ++i) {
            peak = std::max(peak, std::abs(int((*s)[i])));
            if (i > 0) largestStep = std::max(largestStep, std::abs((*s)[i] - (*s)[i - 1]));
        }
        EXPECT_LE(peak, kMinus1dB);
        const double seconds = s->size() / 44100.0;
        if (!e.music) {
            EXPECT_GE(seconds, 0.05);
            EXPECT_LE(seconds, 0.8);
            EXPECT_LT(std::abs(s->front()), 300);
            EXPECT_LT(std::abs(s->back()), 300);
            continue;
        }
        if (std::string(e.asset) == SoundTable::kSilentLoopAsset) {
            EXPECT_EQ(peak, 0);
            continue;
        }
        EXPECT_GE(seconds, 30);
        EXPECT_LE(seconds, 60.1);
        // Every pass jumps from the last sample to the one at the start offset.
        const size_t offset = size_t(std::llround(e.startMs * 44.1));
        EXPECT_LE(std::abs(s->back() - (*s)[offset]), largestStep / 4);
    }
}

TEST(GeneratedSoundsTest, EverySoundPlaysThroughTheFacade) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    SdlAudioService audio(kFolder);
    ASSERT_TRUE(audio.available());
    SoundMaster master(audio, 0);
    for (const SoundEntry& e : SoundTable::entries()) {
        if (e.music) master.playBGM(e.id);
        else master.playSE(e.id);
        const MySound* sound = e.music ? master.manager.findBGM(e.id) : master.manager.findSE(e.id);
        ASSERT_TRUE(sound->channel) << e.id;
        EXPECT_TRUE(sound->channel->isPlaying()) << e.id;
        EXPECT_GT(audio.lengthMs(e.asset), e.startMs) << e.id;
    }
    audio.update();
    EXPECT_TRUE(master.manager.findBGM("main5")->channel->isPlaying());
    EXPECT_TRUE(audio.play(SoundTable::kSilentLoopAsset, 0, AudioService::kForever, 0));
}

}  // namespace
}  // namespace tnd
