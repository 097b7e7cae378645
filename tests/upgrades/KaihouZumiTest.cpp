#include "support/screen/ScreenFixture.h"

#include <memory>

#include "core/GameConstants.h"
#include "engine/display/Sprite.h"
#include "upgrades/KaihouZumi.h"

namespace tnd::test {
namespace {

class KaihouZumiTest : public ScreenFixture {
protected:
    KaihouZumiTest() : ScreenFixture(false) {}
};

// The bubble settles above its planet and stays whole on the stage, however
// near an edge the planet lies: x within [1.5 half width, 640 - 1.5 half width].
TEST_F(KaihouZumiTest, SettlesAboveItsPlanetInsideTheStage) {
    std::shared_ptr<KaihouZumi> bubble = create<KaihouZumi>("KaihouZumi");
    const double lo = 1.5 * bubble->half_width;
    const double hi = game::stageWidth - 1.5 * bubble->half_width;
    ASSERT_GT(bubble->half_width, 0);
    struct Case {
        double x;
        double expected;
    };
    for (const Case& c : {Case{5, lo}, Case{320, 320}, Case{635, hi}, Case{lo, lo}}) {
        auto frame = std::make_shared<Sprite>();
        frame->setX(c.x);
        frame->setY(900);
        bubble->target_set(*frame, 1);
        for (int i = 0; i < 30; ++i) bubble->_play_loop();
        EXPECT_EQ(bubble->state, 2) << c.x;
        EXPECT_DOUBLE_EQ(bubble->x(), c.expected) << c.x;
        EXPECT_DOUBLE_EQ(bubble->y(), 900) << c.x;  // an empty frame has no height
        bubble->_del();
        for (int i = 0; i < 30; ++i) bubble->_play_loop();
        EXPECT_EQ(bubble->state, 0) << c.x;
        EXPECT_FALSE(bubble->waku->visible());
    }
}

// One planet at a time: the same planet closes the bubble, another moves it.
TEST_F(KaihouZumiTest, TheSamePlanetClosesItAnotherOpensItThere) {
    std::shared_ptr<KaihouZumi> bubble = create<KaihouZumi>("KaihouZumi");
    auto frame = std::make_shared<Sprite>();
    frame->setX(300);
    bubble->target_set(*frame, 3);
    EXPECT_EQ(bubble->state, 1);
    bubble->target_set(*frame, 3);
    EXPECT_EQ(bubble->state, 3);
    EXPECT_EQ(bubble->now_no, 0);
    bubble->target_set(*frame, 4);
    EXPECT_EQ(bubble->state, 1);
    EXPECT_EQ(bubble->now_no, 4);
}

}  // namespace
}  // namespace tnd::test
