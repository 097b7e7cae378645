#include "support/screen/ScreenFixture.h"

#include "engine/display/TextField.h"
#include "home/LogTap.h"

namespace tnd::test {
namespace {

class LogTapTest : public ScreenFixture {
protected:
    LogTapTest() : ScreenFixture(false) {
        entry = create<LogTap>("LogTap");
        entry->setup({"12.5", "A"}, {"1,250", "B"}, {200, 500});
        home = {200 + entry->width() / 3, 500 - entry->height() / 2};
    }

    // Ticks until the entry hides; the count of ticks it was shown.
    int runToEnd(double& widest, double& highest) {
        widest = entry->scaleX();
        highest = entry->y();
        for (int tick = 1; tick <= 100; ++tick) {
            entry->play_loop();
            if (!entry->visible()) return tick;
            widest = std::max(widest, entry->scaleX());
            highest = std::min(highest, entry->y());
        }
        return -1;
    }

    std::shared_ptr<LogTap> entry;
    Point home;
};

TEST_F(LogTapTest, StartsParkedOffScreenWithTheNormalText) {
    EXPECT_EQ(entry->x(), -3000);
    EXPECT_EQ(entry->stat, 0);
    EXPECT_EQ(entry->tensu->text(), "+12.5");
    EXPECT_EQ(entry->tensu_tani->text(), "A");
    entry->play_loop();
    EXPECT_EQ(entry->x(), -3000);
}

// A normal text pops 3 ticks wider, narrows for 4, rises 48 units and
// vanishes on its 24th tick; a gem text at its own place grows only 2 ticks
// and vanishes on its 23rd.
TEST_F(LogTapTest, PopsRisesAndVanishes) {
    const struct {
        bool gem;
        int lastTick;
        double widest, last;  // narrowing always takes 4 ticks, so a text ends narrower than it began
    } cases[] = {{false, 24, 1.12, 0.96}, {true, 23, 1.08, 0.92}};
    for (const auto& c : cases) {
        if (c.gem)
            entry->_set_gem(300, 700);
        else
            entry->_set();
        const Point start = c.gem ? Point{300, 700} : home;
        EXPECT_TRUE(entry->visible());
        EXPECT_EQ(entry->currentFrame(), 2);
        EXPECT_NEAR(entry->x(), start.x, 0.05);
        EXPECT_NEAR(entry->y(), start.y, 0.05);
        EXPECT_EQ(entry->tensu->text(), c.gem ? "+1,250" : "+12.5");
        EXPECT_EQ(entry->tensu_tani->text(), c.gem ? "B" : "A");
        double widest = 0, highest = 0;
        EXPECT_EQ(runToEnd(widest, highest), c.lastTick) << "gem " << c.gem;
        EXPECT_NEAR(widest, c.widest, 1e-9);
        EXPECT_NEAR(start.y - highest, 48, 0.1);
        EXPECT_NEAR(entry->scaleX(), c.last, 1e-9);
        EXPECT_EQ(entry->stat, 0);
    }
}

// Restarting a text in flight starts it over, scale and place included.
TEST_F(LogTapTest, RestartCutsShort) {
    entry->_set_gem(300, 700);
    for (int i = 0; i < 12; ++i) entry->play_loop();
    entry->setAlpha(0.3);
    entry->_set();
    EXPECT_EQ(entry->stat, 1);
    EXPECT_EQ(entry->alpha(), 1);
    EXPECT_EQ(entry->scaleX(), 1);
    EXPECT_NEAR(entry->y(), home.y, 0.05);
    EXPECT_EQ(entry->tensu->text(), "+12.5");
    entry->_del();
    EXPECT_FALSE(entry->visible());
    EXPECT_EQ(entry->stat, 0);
}

}  // namespace
}  // namespace tnd::test
