#include "support/screen/ScreenFixture.h"

#include <algorithm>
#include <string>

#include "home/Reviw_pop.h"

namespace tnd::test {
namespace {

class ReviwPopTest : public ScreenFixture {
protected:
    // Opens the popup and steps it until its buttons show.
    static void openToButtons(Reviw_pop& pop) {
        pop._set();
        while (!pop.toOk->visible()) ASSERT_FALSE(pop._play_loop());
    }
};

// Built closed: a sequencer that steps it before asking sees it closed and
// parked, never open.
TEST_F(ReviwPopTest, BuiltClosedAndParked) {
    std::shared_ptr<Reviw_pop> pop = create<Reviw_pop>("ReviwPop");
    EXPECT_EQ(pop->close_flg, Reviw_pop::kClosed);
    EXPECT_EQ(pop->x(), -3000);
    EXPECT_FALSE(pop->visible());
    EXPECT_TRUE(pop->_play_loop());
    EXPECT_FALSE(tap(*pop->toOk));
}

// The buttons come in after frame 16; OK opens the review page without a
// sound, close plays "close" and opens nothing; either way the popup closes
// on frame 23 and reports closed from then on.
TEST_F(ReviwPopTest, OkOpensTheReviewPageSilentlyAndCloseOnlySounds) {
    main().domain = "127.0.0.1:8080";
    std::shared_ptr<Reviw_pop> pop = create<Reviw_pop>("ReviwPop");
    struct Case {
        const char* button;
        size_t pages;
        int closeSounds;
    } cases[] = {{"toOk", 1, 0}, {"toClose", 1, 1}};
    for (const Case& c : cases) {
        openToButtons(*pop);
        EXPECT_EQ(pop->_in->currentFrame(), Reviw_pop::kButtonsAfter + 1) << c.button;
        const int okBefore = played("OKSound");
        ASSERT_TRUE(tap(std::string(c.button) == "toOk" ? *pop->toOk : *pop->toClose)) << c.button;
        EXPECT_EQ(pop->close_flg, Reviw_pop::kClosing);
        EXPECT_FALSE(pop->toOk->visible());
        EXPECT_FALSE(tap(*pop->toClose)) << "one answer only";
        EXPECT_EQ(played("OKSound"), okBefore);
        int ticks = 0;
        while (!pop->_play_loop()) ++ticks;
        EXPECT_EQ(pop->_in->currentFrame(), Reviw_pop::anim_end) << c.button;
        EXPECT_GT(ticks, 0);
        EXPECT_EQ(pop->x(), -3000);
        EXPECT_TRUE(pop->_play_loop());
        EXPECT_EQ(browser.opened().size(), c.pages) << c.button;
        EXPECT_EQ(played("CloseSound"), c.closeSounds) << c.button;
    }
    ASSERT_FALSE(browser.opened().empty());
    EXPECT_EQ(browser.opened()[0], "http://127.0.0.1:8080/api_v1/review.php?app_id=21");
}

}  // namespace
}  // namespace tnd
