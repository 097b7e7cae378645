#include "support/screen/ScreenFixture.h"

#include <algorithm>
#include <string>

#include "engine/display/TextField.h"
#include "reward/DougaPop.h"
#include "reward/VideoRewards.h"

namespace tnd::test {
namespace {

class DougaPopTest : public ScreenFixture {
protected:
    // Steps the opening to `frame` of the inner clip; every step answers 0.
    static void openTo(DougaPop& pop, int frame) {
        while (pop._in->currentFrame() < frame) ASSERT_EQ(pop._play_loop(), 0);
    }
    std::shared_ptr<DougaPop> pop = create<DougaPop>("DougaPop");
};

TEST_F(DougaPopTest, StartsParkedAndHidden) {
    EXPECT_EQ(pop->x(), -3000);
    EXPECT_FALSE(pop->visible());
}

// Each form: its popup frame, what its inner parts show, its buttons only
// after frame 10, and the opening sound once in the offer and no-video forms.
TEST_F(DougaPopTest, EachFormShowsItsPartsAndItsButtonsAfterFrameTen) {
    const struct {
        int32_t form;
        int popupFrame;
        bool point, playBadge;
        int shosai, tv;
        bool ok, close;
        int popon;
    } cases[] = {
        {DougaPop::kOffer, 1, true, true, 1, 1, true, true, 1},
        {DougaPop::kNoVideo, 1, false, false, 2, 2, false, true, 1},
        {DougaPop::kResult, 2, true, false, 3, 1, true, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form);
        const int poponBefore = played("PopSound");
        if (c.form == DougaPop::kOffer) pop->_set(7200);
        if (c.form == DougaPop::kNoVideo) pop->_set_ng();
        if (c.form == DougaPop::kResult) pop->_set2();
        EXPECT_EQ(pop->thisStat, c.form);
        EXPECT_EQ(pop->x(), 0);
        EXPECT_TRUE(pop->visible());
        EXPECT_EQ(pop->currentFrame(), c.popupFrame);
        EXPECT_EQ(pop->_point->visible(), c.point);
        EXPECT_EQ(pop->play_anim->visible(), c.playBadge);
        EXPECT_EQ(pop->shosai->currentFrame(), c.shosai);
        EXPECT_EQ(pop->tv_anim_in->currentFrame(), c.tv);
        openTo(*pop, 10);
        EXPECT_FALSE(pop->toOK->visible() || pop->toClose->visible());
        EXPECT_FALSE(tap(*pop->toOK) || tap(*pop->toClose));
        openTo(*pop, 11);
        EXPECT_EQ(pop->toOK->visible(), c.ok);
        EXPECT_EQ(pop->toClose->visible(), c.close);
        openTo(*pop, DougaPop::_anim_max_douga);
        EXPECT_TRUE(pop->anim_end_flg);
        EXPECT_EQ(pop->_play_loop(), 0);
        EXPECT_EQ(pop->_in->currentFrame(), DougaPop::_anim_max_douga);
        EXPECT_EQ(played("PopSound") - poponBefore, c.popon);
    }
}

// Watch (or OK) closes at once and answers 1 from then on; close plays the
// closing to frame 26 and then answers 2 from then on.
TEST_F(DougaPopTest, WatchAnswersOneAtOnceAndCloseAnswersTwoAfterTheClosing) {
    pop->_set(100);
    openTo(*pop, 11);
    ASSERT_TRUE(tap(*pop->toOK));
    EXPECT_FALSE(pop->toOK->visible() || pop->toClose->visible());
    for (int i = 0; i < 3; ++i) EXPECT_EQ(pop->_play_loop(), 1);
    EXPECT_EQ(pop->x(), -3000);
    EXPECT_EQ(played("OKSound"), 1);

    pop->_set(100);
    openTo(*pop, 15);
    ASSERT_TRUE(tap(*pop->toClose));
    EXPECT_EQ(played("CloseSound"), 1);
    int ticksToClose = 0;
    while (pop->_play_loop() == 0) ++ticksToClose;
    EXPECT_EQ(ticksToClose, DougaPop::_anim_end_douga - 15);
    EXPECT_EQ(pop->x(), -3000);
    EXPECT_EQ(pop->_play_loop(), 2);
}

// A second offer opens from the inner clip's first frame, with its sound
// and its buttons hidden again, and with its own amount.
TEST_F(DougaPopTest, ASecondOfferOpensFromItsFirstFrame) {
    pop->_set(100);
    openTo(*pop, 12);
    ASSERT_TRUE(tap(*pop->toClose));
    while (pop->_play_loop() != 2) {
    }
    pop->_set(2500);
    EXPECT_EQ(pop->_in->currentFrame(), 1);
    EXPECT_FALSE(pop->toOK->visible() || pop->toClose->visible());
    EXPECT_EQ(pop->_play_loop(), 0);
    EXPECT_EQ(pop->_in->currentFrame(), 2);
    EXPECT_EQ(played("PopSound"), 2);
    EXPECT_EQ(pop->point_text->text(), "2.500");
}

// The amount is the one of the offer; the result shows it and it is paid once.
TEST_F(DougaPopTest, TheOfferedAmountIsShownAgainAndPaidOnce) {
    pop->_set(3.5e9);
    const std::string offered = pop->point_text->text() + pop->point_text_tani->text();
    pop->_set2();
    EXPECT_EQ(pop->point_text->text() + pop->point_text_tani->text(), offered);
    EXPECT_EQ(pop->present_money(), 3.5e9);
    EXPECT_EQ(pop->present_money(), 0);
}

// One video per accepted offer: refused, it may be asked again; once it
// played and stopped without paying, the offer is over.
TEST_F(DougaPopTest, OneVideoPerAcceptedOffer) {
    VideoRewards rewards(main(), video);
    ASSERT_TRUE(rewards.create("a", "b"));
    int paid = 0;
    pop->_set(100);
    video.videoReady = false;
    EXPECT_EQ(pop->watch_video(rewards, [&] { ++paid; }), DougaPop::Watch::Refused);
    video.videoReady = true;
    EXPECT_EQ(pop->watch_video(rewards, [&] { ++paid; }), DougaPop::Watch::Playing);
    video.view(3, 15);
    video.finish(false);
    EXPECT_EQ(pop->watch_video(rewards, [&] { ++paid; }), DougaPop::Watch::EndedWithoutReward);
    EXPECT_EQ(pop->watch_video(rewards, [&] { ++paid; }), DougaPop::Watch::EndedWithoutReward);
    EXPECT_EQ(video.plays.size(), 1u);
    EXPECT_EQ(paid, 0);
}

}  // namespace
}  // namespace tnd::test
