#include "support/screen/ScreenFixture.h"

#include <cmath>

#include "home/PresentBaburu.h"

namespace tnd::test {
namespace {

class PresentBaburuTest : public ScreenFixture {
protected:
    PresentBaburuTest() {
        bubble = create<PresentBaburu>("PresentBaburu");
        bubble->setX(320);
        bubble->setY(300);
    }
    void run(int n) {
        for (int i = 0; i < n; ++i) {
            bubble->play_loop();
            ticks(1);
        }
    }

    std::shared_ptr<PresentBaburu> bubble;
};

TEST_F(PresentBaburuTest, DriftsTowardsItsSpotSlowingDownAndIsTappableFromItsThirteenthTick) {
    EXPECT_FALSE(bubble->visible());
    EXPECT_GT(bubble->myHeightThree, 20);
    bubble->_set(100, 200, 3);
    EXPECT_TRUE(bubble->visible());
    EXPECT_EQ(bubble->currentFrame(), 3);
    EXPECT_EQ(bubble->item_no, 3);
    const double start = std::hypot(220, 100);
    EXPECT_DOUBLE_EQ(bubble->distance, start);
    run(12);
    EXPECT_EQ(bubble->gotoFlg, 1);
    run(1);
    EXPECT_EQ(bubble->gotoFlg, 0);
    EXPECT_NEAR(bubble->distance, start * std::pow(0.98, 13), 1e-9);
    // Still on the line from its start to the spot.
    EXPECT_NEAR(std::atan2(bubble->y() - 200, bubble->x() - 100), std::atan2(100, 220), 0.01);
    run(300);
    EXPECT_NEAR(bubble->x(), 100, 2);
    EXPECT_NEAR(bubble->y(), 200, 2);
}

// A burst bubble is free at once, stays where it burst while its burst
// plays, and then hides, so that no press is taken by what is not seen.
TEST_F(PresentBaburuTest, ABurstFreesTheSlotAndHidesAtTheEndOfItsClip) {
    bubble->_set(100, 200, 1);
    run(20);
    const double x = bubble->x();
    bubble->_tap();
    EXPECT_EQ(bubble->moveFlg, 0);
    EXPECT_EQ(bubble->item_no, 0);
    EXPECT_EQ(bubble->gotoFlg, 1);
    EXPECT_EQ(bubble->currentFrame(), PresentBaburu::kBurstFrame);
    run(5);
    EXPECT_TRUE(bubble->visible());
    EXPECT_EQ(bubble->x(), x);
    run(10);
    EXPECT_FALSE(bubble->visible());
    EXPECT_FALSE(tap(*bubble));
    // Sent out again, it shows its look.
    bubble->_set(100, 200, 2);
    EXPECT_TRUE(bubble->visible());
    EXPECT_EQ(bubble->currentFrame(), 2);
    EXPECT_TRUE(tap(*bubble));
}

// A bubble sent out to the slot while the last one's burst still plays stays
// shown when that burst would have ended.
TEST_F(PresentBaburuTest, ABubbleSentOutDuringTheLastBurstStaysShown) {
    bubble->_set(100, 200, 1);
    run(20);
    bubble->_tap();
    run(2);
    bubble->_set(100, 200, 3);
    run(30);
    EXPECT_TRUE(bubble->visible());
    EXPECT_EQ(bubble->currentFrame(), 3);
}

}  // namespace
}  // namespace tnd::test
