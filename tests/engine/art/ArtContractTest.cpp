#include <gtest/gtest.h>

#include "engine/art/ArtCheck.h"
#include "engine/art/ArtLibrary.h"
#include "engine/art/ArtParts.h"
#include "engine/display/Bitmap.h"
#include "engine/display/Stage.h"
#include "engine/display/TextField.h"
#include "engine/render/PictureLibrary.h"

namespace tnd {
namespace {

// Stands in for the title scene's class, which lives above the engine.
class TitleStandIn : public ArtClip {};

// The symbols that code asks for, built from the game's real art, with the
// parts and frames code relies on.
class ArtContractTest : public ::testing::Test {
protected:
    void SetUp() override {
        library_.bind<TitleStandIn>("TitleScene");
        library_.loadFolder(TND_SOURCE_ASSET_DIR, out_);
        ASSERT_TRUE(out_.empty()) << out_.format();
    }

    Diagnostics out_;
    Diagnostics pictureProblems_;
    PictureLibrary pictures_{std::string(TND_SOURCE_ASSET_DIR) + "/pictures", pictureProblems_};
    ArtLibrary library_{
        [this](const std::string& name, double scale, double blur) { return pictures_.get(name, scale, blur); }};
};

TEST_F(ArtContractTest, DataCheckOfTheArtIsClean) {
    Diagnostics out;
    checkArtData(TND_SOURCE_ASSET_DIR, out);
    EXPECT_TRUE(out.empty()) << out.format();
}

TEST_F(ArtContractTest, LoadingCoverFollowsTheFrameLayout) {
    auto stage = std::make_shared<Stage>();
    std::shared_ptr<MovieClip> cover = library_.create("Loading");
    ASSERT_GE(cover->totalFrames(), 18);
    cover->setX(320);
    cover->setY(480);
    stage->addChild(cover);
    stage->tick();
    EXPECT_EQ(cover->currentFrame(), 1);
    EXPECT_FALSE(cover->isPlaying());
    for (const char* part : {"top", "bottom", "emblem"}) EXPECT_FALSE(findPart(*cover, part).visible()) << part;

    // Closed at frame 10 and 11: the visible area up to 1160 high, plus 100
    // units beyond it on every side, lies under the panels.
    const Rect needed{-420, -680, 840, 1360};
    cover->gotoAndPlay(2);
    for (int frame = 2; frame < 10; ++frame) stage->tick();
    ASSERT_EQ(cover->currentFrame(), 10);
    for (int frame : {10, 11}) {
        cover->gotoAndStop(frame);
        Rect top = findPart(*cover, "top").getBounds(cover.get());
        Rect bottom = findPart(*cover, "bottom").getBounds(cover.get());
        EXPECT_LE(top.left(), needed.left());
        EXPECT_GE(top.right(), needed.right());
        EXPECT_LE(top.top(), needed.top());
        EXPECT_GE(bottom.bottom(), needed.bottom());
        EXPECT_GE(top.bottom(), bottom.top() + 10) << "the panels overlap at the seam";
        EXPECT_TRUE(findPart(*cover, "top").visible() && findPart(*cover, "bottom").visible());
    }

    // Opening: at 18 the panels are out of the extended visible area and the clip stops.
    cover->gotoAndPlay(12);
    for (int frame = 12; frame < 18; ++frame) stage->tick();
    ASSERT_EQ(cover->currentFrame(), 18);
    stage->tick();
    EXPECT_EQ(cover->currentFrame(), 18);
    EXPECT_FALSE(cover->isPlaying());
    EXPECT_LE(findPart(*cover, "top").getBounds(cover.get()).bottom(), needed.top());
    EXPECT_GE(findPart(*cover, "bottom").getBounds(cover.get()).top(), needed.bottom());
    EXPECT_FALSE(findPart(*cover, "emblem").visible());
}

TEST_F(ArtContractTest, TitleHasItsPictureAndAnimation) {
    auto stage = std::make_shared<Stage>();
    std::shared_ptr<TitleStandIn> title = library_.createAs<TitleStandIn>("TitleScene");
    stage->addChild(title);

    Rect sky = requirePart<Bitmap>(*title, "bg")->getBounds(title.get());
    EXPECT_LE(sky.left(), -100);
    EXPECT_LE(sky.top(), -100);
    EXPECT_GE(sky.right(), 740);
    EXPECT_GE(sky.bottom(), 1060);
    EXPECT_EQ(requirePart<TextField>(*title, "_anim.subtitle.text")->text(), "보석나무 행성");

    auto* anim = requirePart<MovieClip>(*title, "_anim");
    ASSERT_EQ(anim->totalFrames(), 123);
    std::vector<MovieClip*> huwa;
    for (int i = 1; i <= 14; ++i) huwa.push_back(requirePart<MovieClip>(*anim, "huwa" + std::to_string(i)));
    EXPECT_THROW(findPart(*anim, "huwa15"), ArtError);

    // Its first frame sends it to frame 2, stopped; the decorations loop on their own.
    stage->tick();
    EXPECT_EQ(anim->currentFrame(), 2);
    EXPECT_FALSE(anim->isPlaying());
    for (MovieClip* h : huwa) EXPECT_TRUE(h->isPlaying() && h->totalFrames() > 1);

    // The scene steps it; frame 123 stops the decorations.
    while (anim->currentFrame() < 123) {
        anim->nextFrame();
        stage->tick();
    }
    std::vector<int> frames;
    for (MovieClip* h : huwa) {
        EXPECT_FALSE(h->isPlaying());
        frames.push_back(h->currentFrame());
    }
    stage->tick();
    for (std::size_t i = 0; i < huwa.size(); ++i) EXPECT_EQ(huwa[i]->currentFrame(), frames[i]);
    // The name has settled on the screen.
    Rect logo = findPart(*anim, "logo").getBounds(title.get());
    EXPECT_GE(logo.top(), 0);
    EXPECT_LE(logo.right(), 640);
    EXPECT_TRUE(pictureProblems_.empty()) << pictureProblems_.format();
}

TEST_F(ArtContractTest, BlackBandPictureIsFiftyUnitsSquareAndBlack) {
    std::shared_ptr<BitmapData> black = pictures_.get("black");
    ASSERT_NE(black, nullptr);
    EXPECT_EQ(black->unitWidth(), 50);
    EXPECT_EQ(black->unitHeight(), 50);
    EXPECT_EQ(black->getPixel32(0, 0), 0xFF000000u);
    EXPECT_EQ(black->getPixel32(49, 49), 0xFF000000u);
}

}  // namespace
}  // namespace tnd
