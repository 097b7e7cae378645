#include "support/screen/ScreenFixture.h"

#include <algorithm>
#include <string>

#include "engine/display/TextField.h"
#include "home/Houchi_pop.h"

namespace tnd::test {
namespace {

class HouchiPopTest : public ScreenFixture {
protected:
    // Opens the popup and steps it to `frame` of its opening.
    static void openTo(Houchi_pop& pop, double money, int frame) {
        pop._set(money);
        while (pop._in->currentFrame() < frame) EXPECT_FALSE(pop._play_loop());
    }
};

TEST_F(HouchiPopTest, NothingToShowLeavesItClosedAndParked) {
    std::shared_ptr<Houchi_pop> pop = create<Houchi_pop>("HouchiPop");
    EXPECT_TRUE(pop->_play_loop());
    pop->_set(0);
    EXPECT_EQ(pop->close_flg, 2);
    EXPECT_EQ(pop->x(), -3000);
    EXPECT_FALSE(pop->visible());
    EXPECT_TRUE(pop->_play_loop());
}

// The opening sound plays once, as the opening leaves frame 2; OK answers
// from frame 11; the popup reports closed once its closing reached frame 26,
// and opens again with a new amount.
TEST_F(HouchiPopTest, OpensSoundsOnceAnswersFromFrameElevenAndOpensAgain) {
    std::shared_ptr<Houchi_pop> pop = create<Houchi_pop>("HouchiPop");
    const std::string sound = "HouchiPopSound";
    for (int round = 1; round <= 2; ++round) {
        openTo(*pop, 1234567.0 * round, 10);
        EXPECT_EQ(played(sound), round);
        tap(*pop->toOK);
        EXPECT_EQ(pop->close_flg, 0) << "no answer on frame 10";
        EXPECT_FALSE(pop->_play_loop());
        EXPECT_EQ(pop->_in->currentFrame(), Houchi_pop::okFrom);
        ASSERT_TRUE(tap(*pop->toOK));
        EXPECT_EQ(pop->close_flg, 1);
        EXPECT_FALSE(pop->mouseChildren());
        int ticks = 0;
        while (!pop->_play_loop()) ++ticks;
        EXPECT_EQ(ticks, Houchi_pop::anim_end - Houchi_pop::okFrom);
        EXPECT_EQ(pop->x(), -3000);
        EXPECT_FALSE(pop->visible());
        EXPECT_EQ(played(sound), round);
    }
    EXPECT_EQ(pop->point_text->text() + pop->point_text_tani->text(), "2.469C");
}

}  // namespace
}  // namespace tnd::test
