#include "support/screen/ScreenFixture.h"

#include "core/RecordKeys.h"
#include "reward/VideoRewards.h"
#include "shell/MainShori.h"

namespace tnd::test {
namespace {

class VideoRewardsTest : public ScreenFixture {
protected:
    VideoRewardsTest() : ScreenFixture(false) {}

    VideoRewards& rewards() {
        VideoRewards& r = *VideoRewards::getInstance();
        EXPECT_TRUE(r.create("000000000000000000000000", "000000000000000000000000"));
        return r;
    }
    // Starts a video whose viewed callback counts into `paid`.
    bool play(VideoRewards& r) {
        return r.playAd([this] { ++paid; });
    }

    int paid = 0;
};

// Viewed counts only above 80 % of a positive length; a video of no length
// was never watched.
TEST_F(VideoRewardsTest, ViewedPaysOnlyAboveFourFifthsOfAPositiveLength) {
    const struct {
        double watched, length;
        int paid;
    } cases[] = {
        {15, 15, 1}, {12.15, 15, 1}, {12, 15, 0}, {3, 15, 0}, {5, 0, 0}, {0, 0, 0}, {5, -1, 0}, {-5, -1, 0},
    };
    VideoRewards& r = rewards();
    for (const auto& c : cases) {
        paid = 0;
        ASSERT_TRUE(play(r));
        video.view(c.watched, c.length);
        video.finish(false);
        EXPECT_EQ(paid, c.paid) << c.watched << " of " << c.length;
        EXPECT_FALSE(r.inPlayingVideo());
    }
}

// Once watched, neither a second viewed nor the call-to-action pays again;
// after a video that ended unwatched, a late viewed pays nothing.
TEST_F(VideoRewardsTest, AVideoPaysAtMostOnce) {
    VideoRewards& r = rewards();
    ASSERT_TRUE(play(r));
    video.view(15, 15);
    video.view(15, 15);
    video.finish(true);
    EXPECT_EQ(paid, 1);

    paid = 0;
    ASSERT_TRUE(play(r));
    video.view(2, 15);
    video.finish(false);
    video.view(15, 15);
    EXPECT_EQ(paid, 0);
}

// Tapping the call-to-action and closing early counts as watching.
TEST_F(VideoRewardsTest, CallToActionThenCloseEarlyPays) {
    VideoRewards& r = rewards();
    ASSERT_TRUE(play(r));
    video.view(2, 15);
    EXPECT_EQ(paid, 0);
    video.finish(true);
    EXPECT_EQ(paid, 1);
}

// Refusals: not created, no video ready, a video already playing, the
// service failing to play. Nothing is left behind: no video counts as
// playing and the refused callback never runs.
TEST_F(VideoRewardsTest, RefusedRequestsLeaveNothingBehind) {
    VideoRewards& notCreated = *VideoRewards::getInstance();
    EXPECT_FALSE(notCreated.isAdAvailable());
    EXPECT_FALSE(play(notCreated));

    VideoRewards& r = rewards();
    video.videoReady = false;
    EXPECT_FALSE(r.isAdAvailable());
    EXPECT_FALSE(play(r));
    video.videoReady = true;

    video.playOk = false;
    EXPECT_TRUE(r.isAdAvailable());
    EXPECT_FALSE(play(r));
    EXPECT_FALSE(r.inPlayingVideo());
    EXPECT_FALSE(MainShori::isPlayingVideo);
    video.view(15, 15);
    video.finish(true);
    EXPECT_EQ(paid, 0);
    video.playOk = true;

    ASSERT_TRUE(play(r));
    EXPECT_TRUE(r.inPlayingVideo());
    EXPECT_FALSE(r.playAd([] { FAIL() << "a second video's callback"; }));
    video.view(15, 15);
    video.finish(false);
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(video.plays.size(), 1u);
}

// A service that reports the whole video inside play() finds the callback.
TEST_F(VideoRewardsTest, AViewedDuringPlayFindsTheCallback) {
    VideoRewards& r = rewards();
    video.onPlay = [this] {
        video.start();
        video.view(15, 15);
        video.finish(false);
    };
    EXPECT_TRUE(play(r));
    EXPECT_EQ(paid, 1);
    EXPECT_FALSE(r.inPlayingVideo());
}

TEST_F(VideoRewardsTest, PlaysMutedWhenSoundIsOff) {
    VideoRewards& r = rewards();
    for (int32_t soundNg : {0, 1}) {
        saveData().set(rec::soundNg, soundNg);
        ASSERT_TRUE(play(r));
        video.finish(false);
        EXPECT_EQ(video.plays.back().muted, soundNg == 1);
        EXPECT_TRUE(video.plays.back().rewarded);
    }
}

// On iOS a video suspends the game with its ticks running (sound, scene,
// banners) and its end resumes it once; elsewhere nothing is suspended and
// the end only restores what the video changed.
TEST_F(VideoRewardsTest, OnIosTheVideoSuspendsAndItsEndResumesOnce) {
    for (DeviceProfile profile : {DeviceProfile::Ios, DeviceProfile::Android}) {
        device = Device(profile);
        VideoRewards& r = rewards();
        saveData().set(rec::lastAppData, 0);
        ASSERT_TRUE(play(r));
        video.start();
        const bool ios = profile == DeviceProfile::Ios;
        EXPECT_EQ(saveData().get(rec::lastAppData) != 0, ios);  // the suspend's save
        EXPECT_EQ(main().chudanFlg, 0);
        video.view(15, 15);
        video.finish(false);
        EXPECT_EQ(paid, 1);
        EXPECT_EQ(r.calledActive, ios);
        EXPECT_FALSE(MainShori::fukkiVideo);
        EXPECT_FALSE(MainShori::isPlayingVideo);
        if (ios) {
            EXPECT_TRUE(device.keepingAwake());
        }
        paid = 0;
    }
}

// Each root has its own wrapper: a new root starts with no service set up.
TEST_F(VideoRewardsTest, FailedInitialisationMeansNoVideos) {
    video.initOk = false;
    VideoRewards& r = *VideoRewards::getInstance();
    EXPECT_FALSE(r.create("a", "b"));
    EXPECT_FALSE(r.isAdAvailable());
    EXPECT_FALSE(play(r));
}

}  // namespace
}  // namespace tnd::test
