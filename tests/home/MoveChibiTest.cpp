#include "support/screen/ScreenFixture.h"

#include <cmath>
#include <memory>

#include "home/CharaMove.h"
#include "home/MoveChibi.h"

namespace tnd::test {
namespace {

constexpr double kDegrees = 180 / M_PI;
// The planet body of the game screen: centred on the origin, 131 wide each side.
constexpr int32_t kRadius = 131;

// The draw truncates toward zero, so ends and 0 come out unlike the rest.
TEST(CharaRandom, TruncatesTowardZero) {
    struct Case {
        int32_t a, b;
        double r;
        int32_t drawn;
    };
    const Case cases[] = {
        {-118, -141, 0.0, -118},     {-118, -141, 0.5, -129},  {-118, -141, 0.9999999, -139},
        {-51, 51, 0.0, -51},         {-51, 51, 0.001, -50},    {-51, 51, 0.49, 0},
        {-51, 51, 0.5, 0},           {-51, 51, 0.505, 1},      {-51, 51, 0.9999999, 51},
        {1, 6, 0.0, 1},              {1, 6, 0.9999999, 6},
    };
    for (const Case& c : cases) EXPECT_EQ(charaRandom(c.a, c.b, c.r), c.drawn) << c.a << " " << c.b << " " << c.r;
}

class MoveChibiTest : public ScreenFixture {
protected:
    MoveChibiTest() : ScreenFixture(false) {}

    std::shared_ptr<MoveChibi> walker(int32_t no, double x, double y) {
        auto w = create<MoveChibi>(no == 1 ? "Chibi1" : "Chibi2");
        w->setX(x);
        w->setY(y);
        w->_set(no, 0, 0, kRadius);
        return w;
    }
    // The direction, in degrees on the stage, that the shadow's own x axis points to.
    static double shadowPoints(const MoveChibi& w) {
        const Point from = w.shadow->localToGlobal({0, 0});
        const Point to = w.shadow->localToGlobal({10, 0});
        return std::atan2(to.y - from.y, to.x - from.x) * kDegrees;
    }
    static double lightToWalker(const MoveChibi& w) {
        return std::atan2(w.y() - w.top_posY, w.x() - w.centerX) * kDegrees;
    }
    static double turn(double a, double b) { return std::remainder(a - b, 360.0); }
};

TEST_F(MoveChibiTest, WalkerOneFacesRightWalkerTwoLeftBothResting) {
    auto one = walker(1, -40, -124);
    auto two = walker(2, 44, -122);
    EXPECT_EQ(one->scaleX(), 1);
    EXPECT_EQ(two->scaleX(), -1);
    EXPECT_EQ(one->shadow->scaleX(), 1);
    EXPECT_EQ(two->shadow->scaleX(), -1);
    EXPECT_EQ(one->top_posY, -2 * kRadius);
    EXPECT_EQ(one->move.distance, 0);
}

// A walker rests 97 ticks, then walks to a target drawn with the truncated
// formula (y first), and gets there within one step in about 96 ticks.
TEST_F(MoveChibiTest, RestsThenWalksToADrawnTargetInAbout96Ticks) {
    random.reseed(42);
    Random same(42);
    auto w = walker(1, -40, -124);
    for (int tick = 1; tick <= MoveChibi::kRestTicks; ++tick) w->_play_loop();
    EXPECT_EQ(w->move.distance, 0);
    EXPECT_EQ(w->moveCnt, MoveChibi::kRestTicks);
    EXPECT_EQ(w->x(), -40);

    w->_play_loop();
    const int32_t toY = charaRandom(-118, -141, same.next());
    const int32_t toX = charaRandom(-51, 51, same.next());
    EXPECT_EQ(w->move.posX, toX);
    EXPECT_EQ(w->move.posY, toY);
    const int32_t distance = static_cast<int32_t>(std::hypot(-40 - toX, -124 - toY));
    EXPECT_EQ(w->move.distance, distance);
    EXPECT_EQ(w->move.move_ryou, distance / 96 + 1);
    EXPECT_EQ(w->scaleX(), toX < -40 ? -1 : 1);
    EXPECT_EQ(w->moveCnt, 0);

    int walked = 0;
    while (w->move.distance > 0 && walked < 200) {
        w->_play_loop();
        ++walked;
    }
    EXPECT_LE(walked, 97);
    EXPECT_GE(walked, distance > 0 ? 49 : 0);
    EXPECT_LT(std::hypot(w->x() - toX, w->y() - toY), w->move.move_ryou + 0.1);
    // Upright on the surface: its head points away from the planet's centre.
    const Point feet = w->localToGlobal({0, 0});
    const Point head = w->localToGlobal({0, -10});
    const double up = std::atan2(head.y - feet.y, head.x - feet.x) * kDegrees;
    EXPECT_NEAR(turn(up, std::atan2(w->y(), w->x()) * kDegrees), 0, 3);
}

// The shadow points away from the light above the planet whichever way the
// walker faces (it is mirrored with the walker).
TEST_F(MoveChibiTest, TheShadowPointsAwayFromTheLightEitherWay) {
    random.reseed(7);
    for (int32_t no : {1, 2}) {
        auto w = walker(no, no == 1 ? -40 : 44, -124);
        EXPECT_NEAR(turn(shadowPoints(*w), lightToWalker(*w)), 0, 1e-6);
        bool seen[2] = {false, false};
        for (int walk = 0; walk < 12; ++walk) {
            // The tick that picks the next target sets the shadow where the walker stands.
            while (w->moveCnt < MoveChibi::kRestTicks) w->_play_loop();
            w->_play_loop();
            seen[w->scaleX() < 0] = true;
            EXPECT_NEAR(turn(shadowPoints(*w), lightToWalker(*w)), 0, 1e-6) << "walk " << walk;
            while (w->move.distance > 0) w->_play_loop();
        }
        EXPECT_TRUE(seen[0] && seen[1]) << "both facings for walker " << no;
    }
}

}  // namespace
}  // namespace tnd::test
