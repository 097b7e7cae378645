#include "support/screen/ScreenFixture.h"

#include <memory>

#include "core/GameConstants.h"
#include "core/Record.h"
#include "engine/display/MovieClip.h"
#include "home/Header.h"
#include "reward/DougaPop.h"
#include "upgrades/OptionScene.h"

namespace tnd::test {
namespace {

class OptionSceneTest : public ScreenFixture {
protected:
    std::shared_ptr<OptionScene> scene() { return create<OptionScene>("OptionScene"); }
};

// On the tallest screen the rows (and their title) go up a quarter of the
// extra height and the advertisement's place goes down as much.
TEST_F(OptionSceneTest, TallScreensSpreadTheRowsAndTheAdvertisement) {
    std::shared_ptr<OptionScene> plain = scene();
    main().displayHeight = 1160;
    std::shared_ptr<OptionScene> tall = scene();
    for (const char* name : {"optionAnim1", "optionAnim2", "priBtn", "title"})
        EXPECT_EQ(tall->getChildByName(name)->y(), plain->getChildByName(name)->y() - 50) << name;
    EXPECT_EQ(tall->ad_450->y(), plain->ad_450->y() + 50);
    EXPECT_EQ(tall->review_btn->y(), plain->review_btn->y());
}

// Without a video the offer shows its no-video form; closing it fades the
// blur out and parks it with the tap blocker, and the screen is free again.
TEST_F(OptionSceneTest, AnOfferWithoutVideoEndsWithBlurAndBlockerParked) {
    saveData().set(rec::tutorial_flg, 1);  // the header shows its video button after the tutorial
    std::shared_ptr<OptionScene> s = scene();
    s->_start();
    s->_header->mireruFlg = 2;
    ASSERT_TRUE(tap(*s->_header->douga));
    ASSERT_EQ(s->effectAnimFlg, OptionScene::kVideoOffer);
    EXPECT_TRUE(s->overlayBusy());
    EXPECT_EQ(s->douga_rew->thisStat, DougaPop::kNoVideo);
    s->help_open();
    EXPECT_EQ(s->effectAnimFlg, OptionScene::kVideoOffer) << "one overlay at a time";
    ticks(DougaPop::_anim_max_douga);
    ASSERT_TRUE(tap(*s->douga_rew->toClose));
    ticks(DougaPop::_anim_end_douga - DougaPop::_anim_max_douga + OptionScene::bokashi_anim_max + 2);
    EXPECT_EQ(s->effectAnimFlg, OptionScene::kNone);
    EXPECT_FALSE(s->overlayBusy());
    EXPECT_EQ(s->bokashi->x(), game::parkedX);
    EXPECT_FALSE(s->bokashi->visible());
    EXPECT_EQ(s->click_filter->x(), game::parkedX);
    s->_remove();
}

}  // namespace
}  // namespace tnd::test
