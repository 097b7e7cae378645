/*
 * Builds three animated clips by symbol name, moves them by ticks or single frames, and checks the
 * frame they rest on and which of their parts show or play. Ticks let a clip's own frame actions
 * decide where it stops; stepTo then pushes the stopped clip on to later frames. A disabled test
 * in a second fixture poses two of the clips over a backdrop and saves PNG files.
 */
#include "support/screen/ScreenFixture.h"

#include <cstdlib>
#include <string>

#include "engine/art/ArtParts.h"
#include "engine/display/MovieClip.h"
#include "engine/display/TextField.h"
#include "engine/render/VideoOutput.h"

namespace tnd::test {
namespace {

// The clips whose own frame actions the game relies on, built from the
// game's art.
class EffectClipsTest : public ScreenFixture {
protected:
    EffectClipsTest() : ScreenFixture(false) {}

    // Goes forward one frame at a time, so the frames in between are entered as well, and works on
    // a stopped clip. A clip already at or past the frame stays where it is. The frame must exist
    // in the clip, or the loop does not end.
    static void stepTo(MovieClip& clip, int frame) {
        while (clip.currentFrame() < frame) clip.nextFrame();
    }
};

TEST_F(EffectClipsTest, TheAuroraHidesItsGlowOnFrame32AndShowsItOn40) {
    std::shared_ptr<MovieClip> orora = create<MovieClip>("Orora");
    DisplayObject& boya = findPart(*orora, "_boya");
    ticks(32);  // the first tick enters frame 1
    EXPECT_EQ(orora->currentFrame(), 32);
    EXPECT_FALSE(boya.visible());
    // Seven more ticks reach frame 39, the last one with the glow still hidden.
    ticks(7);
    EXPECT_FALSE(boya.visible());
    ticks(1);
    EXPECT_EQ(orora->currentFrame(), 40);
    EXPECT_TRUE(boya.visible());
    ticks(1);
    EXPECT_TRUE(orora->isPlaying());  // it loops on its own
}

TEST_F(EffectClipsTest, TheRankUpArtRestsOnFrameTwoAndStopsItsSparklesInPairs) {
    std::shared_ptr<MovieClip> art = create<MovieClip>("RankPopArt");
    ticks(1);
    EXPECT_EQ(art->currentFrame(), 2);
    EXPECT_FALSE(art->isPlaying());
    ticks(3);
    EXPECT_EQ(art->currentFrame(), 2);
    for (const char* part : {"before_status._rank_text", "before_status._point_text", "after_status._point_text_tani",
                             "after_status._time_text", "j_pic.houseki", "j_pic._lv_text", "toOk", "toTweet"})
        findPart(*art, part);
    auto sparkle = [&](int i) { return requirePart<MovieClip>(*art, "kirakira" + std::to_string(i)); };
    for (int frame = 70; frame <= 74; ++frame) {
        stepTo(*art, frame);
        // Frame 70 stops none, 71 stops sparkles 1 and 2, 72 stops 1 to 4, and 74 gives 8, so none
        // is left playing. Sparkles above the count must still play.
        const int stopped = frame < 71 ? 0 : 2 * (frame - 70);
        for (int i = 1; i <= 8; ++i) EXPECT_EQ(sparkle(i)->isPlaying(), i > stopped) << "frame " << frame << " #" << i;
    }
    stepTo(*art, 121);
    EXPECT_EQ(art->currentFrame(), 121);
}

TEST_F(EffectClipsTest, TheNewJewelArtRestsOnFrameTwoWithItsBurstStopped) {
    std::shared_ptr<MovieClip> art = create<MovieClip>("NewGetHouseki");
    MovieClip* start = requirePart<MovieClip>(*art, "kurukuru_start");
    MovieClip* turning = requirePart<MovieClip>(*art, "kurukuru");
    requirePart<MovieClip>(*art, "houseki")->gotoAndStop(7);
    ticks(2);
    EXPECT_EQ(art->currentFrame(), 2);
    EXPECT_FALSE(art->isPlaying());
    EXPECT_FALSE(start->isPlaying());
    EXPECT_EQ(start->currentFrame(), 1);
    // Taken while the art itself rests on frame 2, so a later change shows that the nested clip
    // runs while its parent stands still.
    const int turned = turning->currentFrame();
    ticks(3);
    EXPECT_NE(turning->currentFrame(), turned);  // the light turns on its own
    stepTo(*art, 141);
    EXPECT_EQ(art->currentFrame(), 141);
}

class EffectClipsShots : public ScreenFixture {};

// Pictures of the rank-up and new-jewel art over the home screen's sky, to
// look at:
//   test_home --gtest_also_run_disabled_tests --gtest_filter='EffectClipsShots*'
// writes rank_pop_art.png and new_get_art.png into $TND_SHOT_DIR (default /tmp).
TEST_F(EffectClipsShots, DISABLED_Screenshots) {
    const char* dir = std::getenv("TND_SHOT_DIR");
    const std::string folder = dir ? dir : "/tmp";
    // An ASSERT inside the lambda leaves just the lambda, so a failed picture does not keep the
    // next one from being tried.
    auto shoot = [&](const char* symbol, int frame, const char* name, auto&& fill) {
        stage().removeChildren();
        VideoOutput video;
        VideoConfig config;
        config.headless = true;
        std::string error;
        ASSERT_TRUE(video.open(config, error)) << error;
        // Created before the art so that it lies behind it on the stage.
        create<MovieClip>("HomeHaikei");
        std::shared_ptr<MovieClip> art = create<MovieClip>(symbol);
        art->setX(320);
        art->setY(470);
        ticks(1);
        fill(*art);
        while (art->currentFrame() < frame) art->nextFrame();
        ticks(2);
        video.draw(stage());
        ASSERT_TRUE(video.saveScreenshot(folder + "/" + name, error)) << error;
    };
    shoot("RankPopArt", 90, "rank_pop_art.png", [](MovieClip& art) {
        requirePart<MovieClip>(art, "j_pic.houseki")->gotoAndStop(5);
        requirePart<TextField>(art, "j_pic._lv_text")->setText("Lv 40");
        const char* texts[][5] = {{"before_status", "랭크 2", "12.50", "B", "4.0초"},
                                  {"after_status", "랭크 3", "25.00", "B", "2.0초"}};
        // The first column names the part, the other four go to its texts in order:
        // before_status._rank_text gets 랭크 2, before_status._time_text gets 4.0초.
        for (auto& t : texts) {
            const std::string p = t[0];
            requirePart<TextField>(art, p + "._rank_text")->setText(t[1]);
            requirePart<TextField>(art, p + "._point_text")->setText(t[2]);
            requirePart<TextField>(art, p + "._point_text_tani")->setText(t[3]);
            requirePart<TextField>(art, p + "._time_text")->setText(t[4]);
        }
    });
    shoot("NewGetHouseki", 60, "new_get_art.png",
          [](MovieClip& art) { requirePart<MovieClip>(art, "houseki")->gotoAndStop(7); });
}

}  // namespace
}  // namespace tnd::test
