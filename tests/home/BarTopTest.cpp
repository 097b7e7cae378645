#include "support/screen/ScreenFixture.h"

#include <vector>

#include "home/BarTop.h"

namespace tnd::test {
namespace {

class BarTopTest : public ScreenFixture {
protected:
    BarTopTest() : ScreenFixture(false) {}
};

// The tab clip ends on the jewel look (frame 10) after the last press that
// asked for the jewel tab, and on the item look (its last frame) after the
// last that asked for the item tab, however quickly a slide is reversed,
// including presses in the same tick and on the frame the clip stands on.
TEST_F(BarTopTest, TheTabClipEndsOnTheLookOfTheLastPressWheneverItIsReversed) {
    struct Press {
        bool toJewel;
        int ticksAfter;
    };
    struct Case {
        const char* what;
        bool fromItemLook;
        std::vector<Press> presses;
    };
    const Case cases[] = {
        {"to the item tab", false, {{false, 0}}},
        {"reversed mid-way", false, {{false, 4}, {true, 0}}},
        {"reversed twice", false, {{false, 4}, {true, 3}, {false, 0}}},
        {"reversed in the same tick", false, {{false, 0}, {true, 0}}},
        {"three presses in one tick", false, {{false, 0}, {true, 0}, {false, 0}}},
        {"item press again on frame 10", false, {{false, 0}, {false, 0}}},
        {"from the item look", true, {{true, 0}}},
        {"from the item look, reversed at once", true, {{true, 0}, {false, 0}}},
        {"jewel press again on frame 1", true, {{true, 0}, {true, 0}}},
        {"back on the jewel look, then away", true, {{true, 12}, {false, 0}}},
        {"reversed one tick before the jewel look", true, {{true, 8}, {false, 0}}},
        {"reversed on the tick of the jewel look", true, {{true, 9}, {false, 0}}},
    };
    for (const Case& c : cases) {
        std::shared_ptr<BarTop> bar = create<BarTop>("BarTop");
        MovieClip& tab = *bar->stat_change;
        const int itemLook = tab.totalFrames();
        bar->showJewelTab();
        ticks(1);
        if (c.fromItemLook) {
            bar->toItemTab();
            ticks(30);
            ASSERT_EQ(tab.currentFrame(), itemLook) << c.what;
        }
        for (const Press& p : c.presses) {
            if (p.toJewel) bar->toJewelTab();
            else bar->toItemTab();
            ticks(p.ticksAfter);
        }
        ticks(40);
        const bool jewel = c.presses.back().toJewel;
        EXPECT_EQ(tab.currentFrame(), jewel ? BarTop::kJewelLook : itemLook) << c.what;
        EXPECT_FALSE(tab.isPlaying()) << c.what;
        stage().removeChild(bar.get());
    }
}

// Only the tab button takes presses.
TEST_F(BarTopTest, OnlyTheTabButtonTakesPresses) {
    std::shared_ptr<BarTop> bar = create<BarTop>("BarTop");
    EXPECT_FALSE(bar->mouseEnabled());
    EXPECT_FALSE(bar->tap_num->mouseEnabled());
    EXPECT_FALSE(bar->tap_num->mouseChildren());
    EXPECT_TRUE(bar->stat_change->mouseEnabled());
}

}  // namespace
}  // namespace tnd::test
