#include <gtest/gtest.h>

#include <algorithm>

#include "engine/system/FakeAudioService.h"
#include "engine/system/FakeSoundChannel.h"
#include "engine/system/VirtualClock.h"
#include "sound/SoundMaster.h"
#include "sound/SoundTable.h"

namespace tnd {
namespace {

constexpr double kTickMs = 1000.0 / 24;
constexpr double kEffectMs = 500;
constexpr double kMusicMs = 40000;

// The sound facade on the fake audio back end, played by a virtual clock.
class SoundMasterTest : public ::testing::Test {
protected:
    SoundMasterTest() {
        for (const SoundEntry& e : SoundTable::entries()) audio.addSound(e.asset, e.music ? kMusicMs : kEffectMs);
    }

    SoundMaster& start(int32_t soundNg = 0) {
        master.emplace(audio, soundNg);
        audio.clearCalls();
        return *master;
    }

    // One main-loop iteration of tickMs: time passes, the channels report,
    // the per-tick driver runs.
    void tick(double tickMs = kTickMs) {
        clock.advance(tickMs);
        audio.update();
        master->play_loop();
    }
    void run(double ms, double tickMs = kTickMs) {
        for (double t = 0; t < ms; t += tickMs) tick(tickMs);
    }

    std::vector<std::string> callsNamed(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const std::string& c : audio.calls())
            if (c.rfind(prefix, 0) == 0) out.push_back(c);
        return out;
    }
    std::shared_ptr<FakeSoundChannel> lastChannel() const { return audio.channels().back(); }
    MySound& music(const std::string& id) { return *master->manager.findBGM(id); }

    VirtualClock clock;
    FakeAudioService audio{clock};
    std::optional<SoundMaster> master;
};

TEST_F(SoundMasterTest, RegistersTheTableLoadingEffectsAtOnceAndMusicWhenFirstPlayed) {
    SoundMaster m(audio, 0);
    std::vector<std::string> loads;
    for (const SoundEntry& e : SoundTable::entries())
        if (!e.music) loads.push_back("load " + std::string(e.asset));
    EXPECT_EQ(audio.calls(), loads);
    EXPECT_EQ(audio.calls().size(), 22u);

    const MySound& main5 = *m.manager.findBGM("main5");
    EXPECT_EQ(main5.asset, "Main5Sound");
    EXPECT_DOUBLE_EQ(main5.defVol, 0.8);
    EXPECT_DOUBLE_EQ(main5.startTime, 70);
    EXPECT_EQ(main5.loops, 30000);
    EXPECT_EQ(main5.chudan_position, -1);
    EXPECT_DOUBLE_EQ(m.manager.findSE("ng")->defVol, MySoundManager::VOLME_150);
    EXPECT_EQ(m.manager.findBGM("lvup"), nullptr);

    audio.clearCalls();
    m.playBGM("main1");
    EXPECT_EQ(audio.calls(), (std::vector<std::string>{"load Main1Sound", "play Main1Sound 60 30000 0.6"}));
}

TEST_F(SoundMasterTest, RegistrationKeepsTheFirstAndCapsVolumes) {
    MySoundManager m(audio);
    m.addSE("a", "LvupSound", 3.7, 0, 1);
    m.addSE("a", "PopSound", 0.5, 0, 1);
    m.addSE("", "PopSound", 0.5, 0, 1);
    m.addBGM("b", "Main1Sound", -1, 0, 0);
    EXPECT_DOUBLE_EQ(m.findSE("a")->defVol, 2.5);
    EXPECT_EQ(m.findSE("a")->asset, "LvupSound");
    EXPECT_EQ(m.findSE(""), nullptr);
    EXPECT_DOUBLE_EQ(m.findBGM("b")->defVol, 0);
    EXPECT_EQ(m.findBGM("b")->loops, 1);
}

TEST_F(SoundMasterTest, SoundSwitchAtStartMutesOnlyForOne) {
    for (int32_t soundNg : {0, 2, -1}) {
        start(soundNg).playSE("ok");
        EXPECT_DOUBLE_EQ(lastChannel()->volume(), 0.9) << soundNg;
    }
    start(1).playSE("ok");
    EXPECT_DOUBLE_EQ(lastChannel()->volume(), 0);
}

TEST_F(SoundMasterTest, MusicStartedMutedBecomesAudibleWhereItIsWithoutRestarting) {
    SoundMaster& m = start(1);
    m.playBGM("main1");
    EXPECT_EQ(audio.calls().back(), "play Main1Sound 60 30000 0");
    run(5000);
    audio.clearCalls();
    m.volOnBGM();
    EXPECT_EQ(audio.calls(), (std::vector<std::string>{"volume Main1Sound 0.6"}));
    EXPECT_NEAR(lastChannel()->positionMs(), 5060, kTickMs);
    EXPECT_TRUE(lastChannel()->isPlaying());
}

TEST_F(SoundMasterTest, PlayingTheCurrentMusicAgainChangesNothing) {
    SoundMaster& m = start();
    m.playBGM("main2");
    run(2000);
    audio.clearCalls();
    m.playBGM("main2");
    m.playFadeBGM("main2");
    run(2000);
    EXPECT_TRUE(audio.calls().empty());
    EXPECT_EQ(m.manager.nowBGM(), "main2");
}

TEST_F(SoundMasterTest, FadeInTakesTenStepsOfPlaybackAndSlowTicksStretchIt) {
    for (double tickMs : {kTickMs, 250.0}) {
        SoundMaster& m = start();
        m.playFadeBGM("main3");
        EXPECT_EQ(audio.calls().back(), "play Main3Sound 70 30000 0");
        const double began = clock.monotonicMs();
        audio.clearCalls();
        while (music("main3").fadeFlg != 0) tick(tickMs);
        const double took = clock.monotonicMs() - began;

        std::vector<std::string> expected;
        for (const char* v : {"0.06", "0.12", "0.18", "0.24", "0.3", "0.36", "0.42", "0.48", "0.54", "0.6"})
            expected.push_back("volume Main3Sound " + std::string(v));
        EXPECT_EQ(callsNamed("volume"), expected) << tickMs;
        if (tickMs == 250.0) EXPECT_DOUBLE_EQ(took, 2500);
        else EXPECT_LE(took, 1000);
        m.stopBGM();
    }
}

TEST_F(SoundMasterTest, FadeInEndsAtExactlyTheRegisteredVolume) {
    struct Case {
        double volume;
        int32_t fadeMs;
    };
    // 0.9 / 10 * 10 and 0.9 / 3 * 3 come out one rounding step below 0.9.
    for (const Case& c : {Case{0.9, 1000}, Case{0.9, 300}, Case{0.6, 1000}, Case{0.8, 2000}}) {
        MySoundManager m(audio);
        m.addBGM("tune", "Main1Sound", c.volume, 60, 30000);
        m.playFadeBGM("tune", c.fadeMs);
        MySound& tune = *m.findBGM("tune");
        for (int i = 0; i < 200 && tune.fadeFlg != 0; ++i) {
            clock.advance(kTickMs);
            audio.update();
            m.play_loop();
        }
        EXPECT_EQ(tune.fadeFlg, 0);
        EXPECT_EQ(lastChannel()->volume(), c.volume) << c.volume << " over " << c.fadeMs;
        m.volOffBGM();
        m.volOnBGM();
        EXPECT_EQ(lastChannel()->volume(), c.volume);
    }
}

TEST_F(SoundMasterTest, MusicResumesWhereItPausedAndFinishedEffectsStayQuiet) {
    SoundMaster& m = start();
    m.playBGM("main1");
    m.playSE("ok");
    run(1000);
    m.playSE("lvup");
    run(200);
    m.chudanBGM();
    m.chudanSEAll();
    const double pausedAt = music("main1").chudan_position;
    EXPECT_NEAR(pausedAt, 1260, 2 * kTickMs);
    run(10000);
    audio.clearCalls();
    m.rePlayBGM();
    m.rePlaySEAll();
    // Only what was sounding at the pause starts again, each where it stopped.
    ASSERT_EQ(callsNamed("play").size(), 2u);
    const auto& channels = audio.channels();
    const FakeSoundChannel& tune = *channels[channels.size() - 2];
    EXPECT_EQ(tune.name(), "Main1Sound");
    EXPECT_DOUBLE_EQ(tune.startMs(), pausedAt);
    EXPECT_EQ(tune.passes(), 1);
    EXPECT_EQ(lastChannel()->name(), "LvupSound");
    EXPECT_DOUBLE_EQ(lastChannel()->startMs(), m.manager.findSE("lvup")->chudan_position);

    // After the partial pass, the passes go on from the start offset.
    audio.clearCalls();
    run(kMusicMs - pausedAt + kTickMs);
    EXPECT_EQ(callsNamed("play Main1"), (std::vector<std::string>{"play Main1Sound 60 29999 0.6"}));
    EXPECT_EQ(music("main1").loop_cnt, 1);
}

TEST_F(SoundMasterTest, AFadeOutPausedBySuspendGoesOnAfterResumeAndThenStops) {
    SoundMaster& m = start();
    m.playBGM("main4");
    run(3000);
    m.stopFadeBGM();
    run(350);
    const int32_t stepsBefore = music("main4").fadeCnt;
    ASSERT_GT(stepsBefore, 1);
    m.chudanBGM();
    run(60000);
    m.rePlayBGM();
    EXPECT_EQ(music("main4").fadeFlg, 1);
    EXPECT_EQ(music("main4").fadeCnt, stepsBefore);
    EXPECT_DOUBLE_EQ(lastChannel()->volume(), music("main4").fadeArray[size_t(stepsBefore)]);
    run(1100);
    EXPECT_EQ(m.manager.nowBGM(), "");
    EXPECT_FALSE(lastChannel()->isPlaying());
    EXPECT_EQ(music("main4").playFlg, 0);
}

TEST_F(SoundMasterTest, FiveMusicPressesCycleCuttingTheOldTrackAndFadingInTheNew) {
    SoundMaster& m = start();
    m.playBGM("main1");
    run(3000);
    for (const char* next : {"main2", "main3", "main4", "main5", "main1"}) {
        std::shared_ptr<FakeSoundChannel> old = lastChannel();
        m.stopFadeBGM();
        m.playFadeBGM(next);
        EXPECT_FALSE(old->isPlaying()) << next;
        EXPECT_EQ(m.manager.nowBGM(), next);
        EXPECT_DOUBLE_EQ(lastChannel()->volume(), 0);
        run(1500);
        EXPECT_DOUBLE_EQ(lastChannel()->volume(), music(next).defVol) << next;
    }
    EXPECT_EQ(callsNamed("play").size(), 6u);
}

TEST_F(SoundMasterTest, MutingHoldsAFadeWhereItIs) {
    SoundMaster& m = start();
    m.playFadeBGM("main2");
    run(300);
    const int32_t steps = music("main2").fadeCnt;
    m.volOffBGM();
    EXPECT_DOUBLE_EQ(lastChannel()->volume(), 0);
    run(2000);
    EXPECT_EQ(music("main2").fadeCnt, steps);
    m.volOnBGM();
    EXPECT_DOUBLE_EQ(lastChannel()->volume(), music("main2").fadeArray[size_t(steps)]);
    run(1500);
    EXPECT_DOUBLE_EQ(lastChannel()->volume(), 0.6);
}

TEST_F(SoundMasterTest, EffectsRestartCutTheEarlierOneAndEndAfterOnePass) {
    SoundMaster& m = start();
    m.playSE("popon");
    std::shared_ptr<FakeSoundChannel> first = lastChannel();
    run(100);
    m.playSE("popon");
    EXPECT_FALSE(first->isPlaying());
    EXPECT_EQ(audio.calls().back(), "play PopSound 0 1 0.6");
    run(kEffectMs + kTickMs);
    const MySound& pop = *m.manager.findSE("popon");
    EXPECT_EQ(pop.playFlg, 0);
    EXPECT_EQ(pop.channel, nullptr);
}

TEST_F(SoundMasterTest, OddRequestsEndInSoundStates) {
    SoundMaster& m = start();
    // A fade shorter than one step is no fade.
    m.playFadeBGM("main1", 50);
    EXPECT_DOUBLE_EQ(lastChannel()->volume(), 0.6);
    m.stopFadeBGM(50);
    EXPECT_EQ(m.manager.nowBGM(), "");
    // Asking for the track that is fading out to its end starts it afresh.
    m.playBGM("main2");
    run(1000);
    m.stopFadeBGM();
    run(300);
    m.playBGM("main2");
    run(2000);
    EXPECT_EQ(m.manager.nowBGM(), "main2");
    EXPECT_TRUE(lastChannel()->isPlaying());
    EXPECT_DOUBLE_EQ(lastChannel()->volume(), 0.6);
    // Resetting a sounding track silences it: nothing could stop it later.
    m.resetBGM("main2");
    EXPECT_FALSE(lastChannel()->isPlaying());
    EXPECT_EQ(m.manager.nowBGM(), "");
    m.playBGM("main2");
    EXPECT_TRUE(lastChannel()->isPlaying());
}

}  // namespace
}  // namespace tnd
