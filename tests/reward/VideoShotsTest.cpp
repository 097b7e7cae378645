#include "support/screen/ScreenFixture.h"

#include <cstdlib>
#include <string>

#include "core/RecordKeys.h"
#include "engine/art/ArtLibrary.h"
#include "engine/render/VideoOutput.h"
#include "home/Header.h"
#include "reward/DougaPop.h"
#include "reward/VideoAdPlayer.h"
#include "reward/VideoRewards.h"

namespace tnd::test {
namespace {

// Pictures of the video offer, the advertisement video, the result and the
// no-video form over the home screen's sky behind the blur, to look at:
//   test_reward --gtest_also_run_disabled_tests --gtest_filter='VideoShots*'
// writes video_offer.png, video_ad.png, video_result.png and
// video_no_video.png into $TND_SHOT_DIR (default /tmp).
class VideoShots : public ScreenFixture {};

TEST_F(VideoShots, DISABLED_Screenshots) {
    const char* dir = std::getenv("TND_SHOT_DIR");
    const std::string folder = dir ? dir : "/tmp";
    VideoOutput output;
    VideoConfig config;
    config.headless = true;
    std::string error;
    ASSERT_TRUE(output.open(config, error)) << error;

    // In the scenes layer, as a scene's parts are, under the video's layer.
    DisplayObjectContainer& scene = main().layer(RootLayer::Scenes);
    const ArtLibrary& art = main().platform.art;
    auto add = [&](const char* symbol) {
        std::shared_ptr<MovieClip> clip = art.create(symbol);
        scene.addChild(clip);
        return clip;
    };
    saveData().set(rec::tutorial_flg, 1);
    add("HomeHaikei");
    std::shared_ptr<Header> header = std::dynamic_pointer_cast<Header>(add("Header"));
    header->_set(1.0e12, 1);
    std::shared_ptr<MovieClip> blur = add("Bokashi");
    blur->setX(320);
    blur->setY(480);
    blur->gotoAndStop(11);
    std::shared_ptr<DougaPop> pop = std::dynamic_pointer_cast<DougaPop>(add("DougaPop"));
    VideoAdPlayer player{main().platform.art, browser, settings};
    VideoRewards rewards{main(), player};
    ASSERT_TRUE(rewards.create("a", "b"));

    auto shoot = [&](const char* name) {
        ticks(2);
        output.draw(stage());
        ASSERT_TRUE(output.saveScreenshot(folder + "/" + name, error)) << error;
    };
    auto openFully = [&] {
        while (!pop->anim_end_flg) pop->_play_loop();
    };
    pop->_set(1.234e9);
    openFully();
    shoot("video_offer.png");

    ASSERT_TRUE(rewards.playAd([&] { pop->_set2(); }));
    ticks(6 * VideoAdPlayer::kTicksPerSecond + 10);
    shoot("video_ad.png");
    ticks(10 * VideoAdPlayer::kTicksPerSecond);
    openFully();
    shoot("video_result.png");

    pop->_set_ng();
    openFully();
    shoot("video_no_video.png");
}

}  // namespace
}  // namespace tnd::test
