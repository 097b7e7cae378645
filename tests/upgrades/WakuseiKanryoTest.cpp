#include "support/screen/ScreenFixture.h"

#include "upgrades/Wakusei_kanryo.h"

namespace tnd::test {
namespace {

class WakuseiKanryoTest : public ScreenFixture {};

// What the result popup shows for the number of bought planets: the
// helicopter's, the pond's and the characters' thresholds, the mystic light
// for the special bonus, and the plain picture otherwise.
TEST_F(WakuseiKanryoTest, TheProgressPictureFollowsTheThresholds) {
    struct Case {
        int32_t type, bought, character, inner;
    };
    for (const Case& c : {Case{1, 1, 1, 0}, Case{1, 2, 0, 0}, Case{1, 3, 2, 1}, Case{5, 7, 3, 1}, Case{5, 11, 2, 2},
                          Case{2, 13, 1, 0}, Case{2, 17, 1, 0}, Case{2, 25, 3, 4}, Case{1, 31, 3, 6},
                          Case{1, 37, 2, 7}, Case{1, 38, 0, 0}, Case{9, 13, 4, 0}, Case{9, 40, 4, 0}}) {
        const Wakusei_kanryo::Picture pic = Wakusei_kanryo::progressPicture(c.type, c.bought);
        EXPECT_EQ(pic.character, c.character) << c.type << "/" << c.bought;
        EXPECT_EQ(pic.inner, c.inner) << c.type << "/" << c.bought;
    }
}

// Invisible for half a second, then the art plays; the buttons answer only
// after both sounds, and OK closes the popup on the next tick.
TEST_F(WakuseiKanryoTest, StaysHiddenHalfASecondThenPlaysAndClosesOnOk) {
    std::shared_ptr<Wakusei_kanryo> pop = create<Wakusei_kanryo>("WakuseiKanryo");
    EXPECT_TRUE(pop->_play_loop());
    pop->_set(1, 1, 1);
    EXPECT_FALSE(pop->_play_loop());
    EXPECT_FALSE(pop->visible());
    EXPECT_EQ(pop->_in->currentFrame(), 2);
    int ticksToButtons = 0;
    while (!pop->buttons && ticksToButtons < 400) {
        ticks(1);
        EXPECT_FALSE(pop->_play_loop());
        ++ticksToButtons;
    }
    ASSERT_TRUE(pop->buttons);
    EXPECT_TRUE(pop->visible());
    EXPECT_GT(pop->_in->currentFrame(), Wakusei_kanryo::button_from);
    EXPECT_EQ(pop->sound_flg, 2);
    ASSERT_TRUE(tap(*pop->toOk));
    EXPECT_TRUE(pop->_play_loop());
    EXPECT_EQ(pop->_in->currentFrame(), Wakusei_kanryo::anim_end);
    EXPECT_FALSE(pop->visible());
    EXPECT_EQ(pop->x(), -3000);
}

}  // namespace
}  // namespace tnd::test
