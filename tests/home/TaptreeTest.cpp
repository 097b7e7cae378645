#include "support/screen/ScreenFixture.h"

#include "engine/art/ArtParts.h"
#include "engine/display/Bitmap.h"
#include "home/Taptree.h"

namespace tnd::test {
namespace {

class TaptreeTest : public ScreenFixture {
protected:
    TaptreeTest() { tree = create<Taptree>("Taptree"); }

    std::shared_ptr<BitmapData> picture(int32_t no, int32_t stage) {
        return main().platform.pictures.get("JT_" + std::to_string(no) + "_" + std::to_string(stage),
                                            Taptree::kPictureScale);
    }
    const std::shared_ptr<BitmapData>& shown(int32_t no) {
        return tree->houseki_bitmap[static_cast<size_t>(no)]->bitmapData();
    }
    MovieClip& stageClip(int32_t no, int32_t stage) {
        return *requirePart<MovieClip>(*tree->houseki[static_cast<size_t>(no)], "_in" + std::to_string(stage));
    }
    void setAll(int32_t rank) {
        for (int32_t i = 1; i <= Taptree::houseki_length; ++i) tree->_set(i, rank);
    }

    std::shared_ptr<Taptree> tree;
};

// A slot shows its jewel's picture for the rank's stage (stage 1 for rank 1
// and below, stage 5 for rank 5 and beyond), and none while the jewel is
// locked; the growth clips lose their placeholders.
TEST_F(TaptreeTest, SetUpShowsTheStagePictureOfTheRank) {
    const struct {
        int32_t no, rank, stage;
    } cases[] = {{1, 1, 1}, {2, 2, 2}, {3, 3, 3}, {4, 4, 4}, {5, 5, 5}, {6, 7, 5}, {17, 3, 3}, {18, 5, 5}};
    for (const auto& c : cases) {
        tree->_set(c.no, c.rank);
        ASSERT_NE(picture(c.no, c.stage), nullptr) << c.no;
        EXPECT_EQ(shown(c.no), picture(c.no, c.stage)) << "jewel " << c.no << " rank " << c.rank;
        for (int32_t s = 1; s <= Taptree::kStages; ++s)
            EXPECT_EQ(stageClip(c.no, s).getChildByName("_in"), nullptr) << c.no << " stage " << s;
    }
    tree->_set(9, 0);
    EXPECT_EQ(shown(9), nullptr);
    EXPECT_EQ(Taptree::pictureName(9, 0), "JT_9_1");
}

// Pictures are centred on their slot, but jewel 17 sits to its left and
// jewel 18 above and to its right; a locked jewel is placed the same way.
TEST_F(TaptreeTest, PlacesPicturesOnTheirSlots) {
    tree->_set(1, 0);
    tree->_set(17, 2);
    tree->_set(18, 4);
    for (int32_t no : {1, 17, 18}) {
        const BitmapData& data = *picture(no, 1);
        const double w = data.unitWidth(), h = data.unitHeight();
        DisplayObject& holder = findPart(*tree->houseki[static_cast<size_t>(no)], "picture");
        const Point expected = no == 17 ? Point{-w, -h / 2} : no == 18 ? Point{w / 4, -h} : Point{-w / 2, -h / 2};
        EXPECT_DOUBLE_EQ(holder.x(), expected.x) << no;
        EXPECT_DOUBLE_EQ(holder.y(), expected.y) << no;
    }
}

// The sway stands still until _ugokasu; then wood and jewels play in step.
TEST_F(TaptreeTest, SwayStartsWithUgokasu) {
    ticks(5);
    EXPECT_EQ(tree->_in->currentFrame(), 1);
    EXPECT_EQ(tree->_center->currentFrame(), 1);
    tree->_ugokasu();
    ticks(5);
    EXPECT_EQ(tree->_in->currentFrame(), 6);
    EXPECT_EQ(tree->_center->currentFrame(), 6);
}

// A tap jumps both sway clips 21 frames on for 20 ticks, carried round past
// the last frame (it used to stick on the last frame); more taps within
// those ticks only restart the 20.
TEST_F(TaptreeTest, TapShakesForTwentyTicksRoundTheLoop) {
    const int total = tree->_in->totalFrames();
    ASSERT_EQ(total, tree->_center->totalFrames());
    tree->_in->gotoAndPlay(total - 5);
    tree->_center->gotoAndPlay(total - 5);
    for (int i = 0; i < 10; ++i) tree->tap();
    EXPECT_EQ(tree->tap_flg, 20);
    tree->play_loop();
    EXPECT_EQ(tree->_in->currentFrame(), (total - 5 - 1 + 21) % total + 1);
    EXPECT_EQ(tree->_center->currentFrame(), tree->_in->currentFrame());
    EXPECT_TRUE(tree->_in->isPlaying());
    for (int i = 1; i < 20; ++i) {
        const int before = tree->_in->currentFrame();
        tree->play_loop();
        EXPECT_EQ(tree->_in->currentFrame(), (before - 1 + 21) % total + 1) << "tick " << i;
    }
    EXPECT_EQ(tree->tap_flg, 0);
    const int still = tree->_in->currentFrame();
    tree->play_loop();
    EXPECT_EQ(tree->_in->currentFrame(), still);
}

// A discovery waits until its effect ends; its growth clip and the sparkle
// then run for 22 ticks, after which the slot shows the new picture.
TEST_F(TaptreeTest, DiscoveryGrowsWhenStartedAndEndsWithThePicture) {
    setAll(0);
    tree->new_set(4);
    EXPECT_EQ(tree->update_no, 4);
    EXPECT_EQ(tree->update_rank, 1);
    EXPECT_EQ(tree->houseki_birthFlg, 0);
    tree->play_loop();
    EXPECT_EQ(shown(4), nullptr);  // still pending: a locked slot shows nothing

    tree->houseki_birth_anim_set();
    MovieClip& grow = stageClip(4, 1);
    EXPECT_TRUE(grow.visible());
    EXPECT_EQ(grow.currentFrame(), 2);
    EXPECT_TRUE(tree->birth_effect->visible());
    EXPECT_EQ(tree->birth_effect->currentFrame(), 1);
    const Point slot = tree->globalToLocal(grow.localToGlobal({0, 0}));
    EXPECT_NEAR(tree->birth_effect->x(), slot.x, 0.05);
    EXPECT_NEAR(tree->birth_effect->y(), slot.y, 0.05);

    for (int i = 1; i <= 21; ++i) tree->play_loop();
    EXPECT_EQ(tree->birth_effect->currentFrame(), Taptree::kBirthFrames);
    EXPECT_EQ(tree->houseki_birthFlg, 1);
    EXPECT_EQ(shown(4), nullptr);
    tree->play_loop();
    EXPECT_EQ(shown(4), picture(4, 1));
    EXPECT_EQ(tree->update_no, 0);
    EXPECT_EQ(tree->update_rank, 0);
    EXPECT_EQ(tree->houseki_birthFlg, 0);
    EXPECT_FALSE(tree->birth_effect->visible());
    EXPECT_FALSE(grow.visible());
    tree->houseki_birth_anim_set();  // nothing left to grow
    EXPECT_FALSE(tree->birth_effect->visible());
}

// A growth still pending, or still running, when the next one is remembered
// gets its final picture at once, and its sparkle does not stay behind.
TEST_F(TaptreeTest, NextGrowthFinishesTheLastAtOnce) {
    setAll(0);
    tree->new_set(1);
    tree->new_set(2);
    EXPECT_EQ(shown(1), picture(1, 1));
    EXPECT_EQ(tree->update_no, 2);

    tree->houseki_birth_anim_set();
    for (int i = 0; i < 5; ++i) tree->play_loop();
    tree->rank_up_set(1, 2);
    EXPECT_EQ(shown(2), picture(2, 1));
    EXPECT_FALSE(tree->birth_effect->visible());
    EXPECT_FALSE(stageClip(2, 1).visible());
    EXPECT_EQ(tree->update_no, 1);
    EXPECT_EQ(tree->update_rank, 2);
    EXPECT_EQ(tree->houseki_birthFlg, 0);
}

// Rank-ups beyond stage 5 start no growth; a jewel of rank 7 keeps stage 5.
TEST_F(TaptreeTest, RankUpsBeyondStageFiveGrowNothing) {
    tree->_set(3, 7);
    tree->rank_up_set(3, 8);
    tree->rank_up_set(3, 6);
    EXPECT_EQ(tree->update_no, 0);
    tree->rank_up_set(3, 5);
    EXPECT_EQ(tree->update_no, 3);
    EXPECT_EQ(tree->update_rank, 5);
    EXPECT_EQ(shown(3), picture(3, 5));
}

TEST_F(TaptreeTest, GoldTurnsTheWoodGoldenAndBack) {
    tree->gold_change();
    for (int32_t i = 1; i <= Taptree::max_tree; ++i) EXPECT_EQ(tree->wood[static_cast<size_t>(i)]->currentFrame(), 2);
    ticks(3);
    for (int32_t i = 1; i <= Taptree::max_tree; ++i) EXPECT_EQ(tree->wood[static_cast<size_t>(i)]->currentFrame(), 2);
    tree->normal_change();
    for (int32_t i = 1; i <= Taptree::max_tree; ++i) EXPECT_EQ(tree->wood[static_cast<size_t>(i)]->currentFrame(), 1);
}

// After _delete the sway is stopped and later calls do nothing.
TEST_F(TaptreeTest, DeleteStopsAndLaterCallsAreHarmless) {
    setAll(1);
    tree->_ugokasu();
    tree->new_set(5);
    tree->houseki_birth_anim_set();
    tree->_delete();
    EXPECT_FALSE(tree->_in->isPlaying());
    EXPECT_FALSE(tree->_center->isPlaying());
    tree->tap();
    tree->play_loop();
    tree->new_set(6);
    tree->houseki_birth_anim_set();
    tree->_set(7, 2);
    tree->gold_change();
    EXPECT_EQ(tree->update_no, 0);
}

}  // namespace
}  // namespace tnd::test
