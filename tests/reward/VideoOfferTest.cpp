#include "support/screen/ScreenFixture.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/RecordKeys.h"
#include "engine/art/ArtLibrary.h"
#include "engine/art/ArtParts.h"
#include "economy/GetPoint.h"
#include "engine/display/TextField.h"
#include "home/Header.h"
#include "home/ShojiPoint.h"
#include "launcher/NodeLookup.h"
#include "reward/DougaPop.h"
#include "reward/VideoAdPlayer.h"
#include "reward/VideoRewards.h"
#include "shell/MainShori.h"

namespace tnd::test {
namespace {

constexpr int kTicksPerSec = VideoAdPlayer::kTicksPerSecond;

// The reward video as the game scene plays it, over the desktop player: the
// offer fixed at `_douga_re_get`, the watch button asking for one video, the
// payment through the points and the header's new wait, the result's OK.
class VideoOfferTest : public ScreenFixture {
protected:
    VideoOfferTest() {
        settings.set("video_length_sec", "15");
        settings.set("video_store_url", "http://127.0.0.1:8080/store");
        saveData().set(rec::tutorial_flg, 1);
        main().record()["kaihouFlg"].intList()[4] = 1;
        clocks._set(0, 0);
        header->_set(kNow, 1);
        EXPECT_TRUE(rewards.create("a", "b"));
    }

    // The scene's start of the offer, and its steps until the offer ended.
    void openOffer() {
        amount = clocks._douga_re_get();
        if (rewards.isAdAvailable()) pop->_set(amount);
        else pop->_set_ng();
    }
    void saisei() {
        ++saiseiCalls;
        pop->_set2();
        points.add(pop->present_money());
        header->douga_reset(kNow);
        inResult = true;
    }
    // One tick of the scene's offer; false once it has ended.
    bool step() {
        ticks(1);
        if (rewards.inPlayingVideo()) return true;
        const int32_t answer = pop->_play_loop();
        if (inResult) return answer != 1;
        if (answer == 2) return false;
        if (answer != 1) return true;
        return pop->watch_video(rewards, [this] { saisei(); }) == DougaPop::Watch::Playing;
    }
    // Opens the offer and presses watch once its buttons are in.
    void watch() {
        openOffer();
        while (!pop->toOK->visible()) ASSERT_TRUE(step());
        ASSERT_TRUE(tap(*pop->toOK));
        ASSERT_TRUE(step());
        ASSERT_TRUE(player.playing());
    }
    void runVideo(int seconds) {
        for (int i = 0; i < seconds * kTicksPerSec; ++i) ASSERT_TRUE(step());
    }
    DisplayObject& node(const char* path) {
        DisplayObject* found = NodeLookup::find(stage(), path);
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }

    // A part of the scene, in the scenes layer under the video's layer.
    template <class T>
    std::shared_ptr<T> inScene(const char* symbol) {
        std::shared_ptr<T> part = std::dynamic_pointer_cast<T>(main().platform.art.create(symbol));
        main().layer(RootLayer::Scenes).addChild(part);
        return part;
    }

    static constexpr double kNow = 1.0e12;
    GetPoint clocks{*main().pro, main().record()};
    std::shared_ptr<Header> header = inScene<Header>("Header");
    std::shared_ptr<DougaPop> pop = inScene<DougaPop>("DougaPop");
    VideoAdPlayer player{main().platform.art, browser, settings};
    VideoRewards rewards{main(), player};
    ShojiPoint points;
    double amount = 0;
    int saiseiCalls = 0;
    bool inResult = false;
};

TEST_F(VideoOfferTest, NotReadyShowsTheNoVideoForm) {
    settings.set("video_ready", "false");
    openOffer();
    EXPECT_EQ(pop->thisStat, DougaPop::kNoVideo);
    while (!pop->toClose->visible()) ASSERT_TRUE(step());
    EXPECT_FALSE(pop->toOK->visible());
    ASSERT_TRUE(tap(*pop->toClose));
    while (step()) {
    }
    EXPECT_EQ(points.get(), 0);
    EXPECT_FALSE(player.playing());
}

// Watched to the end: exactly the offered amount, once, and the 20:00 wait.
TEST_F(VideoOfferTest, WatchedToTheEndPaysTheOfferOnceAndStartsTheWait) {
    watch();
    ASSERT_GT(amount, 0);
    EXPECT_EQ(pop->x(), -3000);
    ASSERT_NE(player.screen(), nullptr);
    EXPECT_EQ(NodeLookup::pathOf(*player.screen()), "Main/houseAds/video");
    runVideo(15);
    EXPECT_FALSE(player.playing());
    EXPECT_EQ(player.screen()->parent(), nullptr);
    EXPECT_EQ(saiseiCalls, 1);
    EXPECT_EQ(points.get(), amount);
    EXPECT_EQ(pop->thisStat, DougaPop::kResult);
    EXPECT_EQ(saveData().get(rec::douga_backTime), kNow);
    EXPECT_EQ(header->mireruFlg, 0);
    EXPECT_EQ(header->dougaMin->text() + ":" + header->dougaSec->text(), "20:00");
    while (!pop->toOK->visible()) ASSERT_TRUE(step());
    ASSERT_TRUE(tap(*pop->toOK));
    EXPECT_FALSE(step());
    EXPECT_EQ(points.get(), amount);
    EXPECT_EQ(saiseiCalls, 1);
}

// Skip answers only from the fifth second; skipped before 80 % the offer
// ends with nothing paid, and no second video is asked for.
TEST_F(VideoOfferTest, SkippedBeforeFourFifthsPaysNothingAndEndsTheOffer) {
    ASSERT_TRUE(tap(*header->help));  // no scene to ask: nothing opens
    watch();
    runVideo(4);
    EXPECT_FALSE(tap(*header->help));  // the video takes every press but its own
    EXPECT_TRUE(tap(node("//video/skip")));
    EXPECT_TRUE(player.playing());
    runVideo(2);
    ASSERT_TRUE(tap(node("//video/skip")));
    EXPECT_FALSE(player.playing());
    EXPECT_FALSE(step());
    EXPECT_EQ(saiseiCalls, 0);
    EXPECT_EQ(points.get(), 0);
    EXPECT_TRUE(std::isnan(saveData().get(rec::douga_backTime)) || saveData().get(rec::douga_backTime) != kNow);
    EXPECT_FALSE(MainShori::isPlayingVideo);
    EXPECT_TRUE(player.ready());
}

// The call-to-action opens the store page; skipping afterwards pays.
TEST_F(VideoOfferTest, CallToActionThenSkipPays) {
    watch();
    runVideo(2);
    ASSERT_TRUE(tap(node("//video/cta")));
    ASSERT_EQ(browser.opened().size(), 1u);
    EXPECT_EQ(browser.opened()[0], "http://127.0.0.1:8080/store");
    EXPECT_EQ(saiseiCalls, 0);
    runVideo(4);
    ASSERT_TRUE(tap(node("//video/skip")));
    EXPECT_EQ(saiseiCalls, 1);
    EXPECT_EQ(points.get(), amount);
    EXPECT_EQ(pop->thisStat, DougaPop::kResult);
}

// The player's face: the seconds left, the bar, the skip label from waiting
// to ready, the speaker muted with the sound off.
TEST_F(VideoOfferTest, ThePlayerShowsTimeBarSkipAndSound) {
    saveData().set(rec::soundNg, 1);
    settings.set("video_length_sec", "8");
    watch();
    MovieClip& screen = *player.screen();
    EXPECT_EQ(requirePart<MovieClip>(screen, "sound")->currentFrame(), 2);
    EXPECT_EQ(requirePart<TextField>(screen, "time")->text(), "8초");
    EXPECT_EQ(requirePart<TextField>(screen, "skip.label")->text(), "5초 후 건너뛰기");
    runVideo(4);
    EXPECT_DOUBLE_EQ(requirePart<MovieClip>(screen, "bar")->scaleX(), 0.5);
    EXPECT_EQ(requirePart<TextField>(screen, "time")->text(), "4초");
    runVideo(1);
    EXPECT_EQ(requirePart<MovieClip>(screen, "skip")->currentFrame(), 2);
    runVideo(3);
    EXPECT_FALSE(player.playing());
    EXPECT_EQ(saiseiCalls, 1);
    // Muted, the video played none of its sounds: the one pop is the popup's.
    const auto& calls = audio.calls();
    EXPECT_EQ(std::count_if(calls.begin(), calls.end(), [](const std::string& c) { return c.rfind("play PopSound", 0) == 0; }), 1);
}

}  // namespace
}  // namespace tnd::test
