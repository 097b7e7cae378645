#include "support/screen/ScreenFixture.h"

#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "home/CharaMove.h"
#include "home/MoveHeri.h"

namespace tnd::test {
namespace {

class MoveHeriTest : public ScreenFixture {
protected:
    MoveHeriTest() : ScreenFixture(false) {
        heri = create<MoveHeri>("CharaHeri");
        heri->setX(78);
        heri->setY(-46);
        // Six spots on a ring of 250 around the planet's centre.
        for (int32_t i = 1; i <= 6; ++i)
            spots[static_cast<size_t>(i)] = {250 * std::cos(i * 1.0), 250 * std::sin(i * 1.0)};
    }

    std::shared_ptr<MoveHeri> heri;
    std::array<Point, game::bubbleSlots> spots{};
};

TEST_F(MoveHeriTest, StandsOnItsFirstFrameUntilGivenTheSpots) {
    EXPECT_EQ(heri->currentFrame(), 1);
    EXPECT_FALSE(heri->isPlaying());
    EXPECT_FALSE(heri->mouseEnabled());
    for (int tick = 0; tick < 500; ++tick) heri->play_loop();
    EXPECT_EQ(heri->x(), 78);
    EXPECT_EQ(heri->y(), -46);
}

// The first tick draws a spot; the crossing then goes in steps of a
// two-hundredth of its length plus one (truncated), bobbing every other tick
// from 0 up to 6 and then between 4 and 6, and ends 10 short.
TEST_F(MoveHeriTest, CrossesToADrawnSpotBobbingAndEndsTenShort) {
    random.reseed(3);
    Random same(3);
    heri->_get_point(spots);
    heri->play_loop();
    const int32_t spot = charaRandom(1, 6, same.next());
    ASSERT_EQ(heri->move_idou_houkou, spot);
    const Point to = spots[static_cast<size_t>(spot)];
    const int32_t toX = static_cast<int32_t>(to.x), toY = static_cast<int32_t>(to.y);
    const int32_t distance = static_cast<int32_t>(std::hypot(78 - toX, -46 - toY));
    EXPECT_EQ(heri->move.distance, distance);
    EXPECT_EQ(heri->move.move_ryou, distance / 200 + 1);
    EXPECT_EQ(heri->x(), 78);  // the drawing tick does not move it

    const std::vector<int32_t> bob = {1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 5, 5, 4, 4, 5, 5, 6, 6};
    for (size_t t = 0; t < bob.size(); ++t) {
        const int32_t left = heri->move.distance;
        heri->play_loop();
        EXPECT_EQ(heri->bure, bob[t]) << "tick " << t;
        const double lineY = toY + left * std::sin(heri->move.radian);
        EXPECT_NEAR(heri->y(), lineY + bob[t] / 2.0, 0.06) << "tick " << t;
    }
    int ticks = static_cast<int>(bob.size());
    while (heri->move.distance > MoveHeri::kArrived) {
        heri->play_loop();
        ++ticks;
    }
    const int32_t step = distance / 200 + 1;
    EXPECT_EQ(ticks, (distance - MoveHeri::kArrived + step - 1) / step);
    EXPECT_NEAR(std::hypot(heri->x() - toX, heri->y() - toY), 10, heri->move.move_ryou + 3.5);
}

// It never draws the spot it is at: such a draw only waits for the next tick.
TEST_F(MoveHeriTest, NeverPicksTheSpotItIsAt) {
    random.reseed(11);
    heri->_get_point(spots);
    int32_t last = 0;
    int32_t crossings = 0;
    for (int tick = 0; tick < 24 * 200; ++tick) {
        const int32_t before = heri->move_idou_houkou;
        heri->play_loop();
        if (heri->move_idou_houkou == before) continue;
        EXPECT_NE(heri->move_idou_houkou, last);
        last = heri->move_idou_houkou;
        ++crossings;
    }
    EXPECT_GT(crossings, 15);
}

}  // namespace
}  // namespace tnd::test
