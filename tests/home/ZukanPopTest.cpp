#include "support/screen/ScreenFixture.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "core/RecordKeys.h"
#include "engine/display/MovieClip.h"
#include "home/GameScene.h"
#include "home/Header.h"
#include "home/Zukan_pop.h"

namespace tnd::test {
namespace {

class ZukanPopTest : public ScreenFixture {
protected:
    void SetUp() override { pop = create<Zukan_pop>("ZukanPop"); }
    int played(const std::string& sound) const {
        const auto& calls = audio.calls();
        return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&](const std::string& c) {
            return c.rfind("play " + sound, 0) == 0;
        }));
    }
    // Steps a discovery until its last frame (141), still the discovery page.
    void discoveryToEnd(int32_t no) {
        pop->_set(no);
        while (pop->newGetHouseki->currentFrame() < Zukan_pop::_anim_max_effect1) EXPECT_FALSE(pop->_play_loop());
    }
    bool closed() const { return pop->close_flg != 0 && pop->x() == -3000 && !pop->visible(); }

    std::shared_ptr<Zukan_pop> pop;
};

TEST_F(ZukanPopTest, BuiltClosedReportsClosed) {
    EXPECT_TRUE(closed());
    EXPECT_TRUE(pop->_play_loop());
    EXPECT_FALSE(pop->mouseChildren());
}

// The discovery shows at once, offers no OK, and once at frame 141 turns into
// the book page of the same jewel, its jewel at 28 degrees.
TEST_F(ZukanPopTest, DiscoveryRunsIntoTheBookPage) {
    pop->_set(5);
    EXPECT_TRUE(pop->visible());
    EXPECT_EQ(pop->x(), 0);
    EXPECT_EQ(pop->currentFrame(), 1);
    EXPECT_EQ(pop->zukan_flg, 0);
    EXPECT_EQ(pop->newGetHouseki->currentFrame(), 2);
    EXPECT_EQ(pop->newHouseki->currentFrame(), 5);
    int ticks = 0;
    while (pop->newGetHouseki->currentFrame() < Zukan_pop::_anim_max_effect1) {
        EXPECT_FALSE(tap(*pop->toOk));
        EXPECT_FALSE(pop->_play_loop());
        ++ticks;
    }
    EXPECT_EQ(ticks, 139);
    EXPECT_EQ(pop->currentFrame(), 1);
    EXPECT_FALSE(pop->_play_loop());
    EXPECT_EQ(pop->currentFrame(), 2);
    EXPECT_EQ(pop->zukan_flg, 1);
    EXPECT_TRUE(pop->visible());
    EXPECT_EQ(pop->setsumei->currentFrame(), 5);
    EXPECT_EQ(pop->inHouseki->currentFrame(), 5);
    EXPECT_EQ(pop->inHouseki->rotation(), Zukan_pop::startAngle);
    EXPECT_EQ(played("OKSound"), 0);
    ASSERT_TRUE(tap(*pop->toOk));
    EXPECT_EQ(played("OKSound"), 1);
    EXPECT_TRUE(closed());
    EXPECT_TRUE(pop->_play_loop());
}

// The book page's light goes on from the frame after the discovery's light;
// after its last frame it starts again at 1.
TEST_F(ZukanPopTest, TheLightCarriesOverAndWrapsAfterItsLastFrame) {
    const int last = pop->inKurukuru->totalFrames();
    const struct Case {
        int light, expected;
    } cases[] = {{1, 2}, {40, 41}, {last - 1, last}, {last, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.light);
        discoveryToEnd(3);
        pop->newKurukuru->gotoAndStop(c.light);
        pop->_play_loop();
        EXPECT_EQ(pop->inKurukuru->currentFrame(), c.expected);
        EXPECT_TRUE(pop->inKurukuru->isPlaying());
        EXPECT_FALSE(pop->newKurukuru->isPlaying());
        ASSERT_TRUE(tap(*pop->toOk));
        EXPECT_FALSE(pop->inKurukuru->isPlaying());
    }
}

// The book page opened from a jewel's icon: hidden until the sequencer shows
// it, its jewel turning half a degree a tick for as long as it is open.
TEST_F(ZukanPopTest, BookPageTurnsHalfADegreeATickUntilOk) {
    pop->_zukan_set(12);
    EXPECT_EQ(pop->x(), 0);
    EXPECT_FALSE(pop->visible());
    EXPECT_EQ(pop->currentFrame(), 2);
    EXPECT_EQ(pop->setsumei->currentFrame(), 12);
    EXPECT_TRUE(pop->inKurukuru->isPlaying());
    pop->show();
    for (int i = 1; i <= 400; ++i) {
        ASSERT_FALSE(pop->_play_loop());
        ASSERT_DOUBLE_EQ(pop->inHouseki->rotation(), std::remainder(Zukan_pop::startAngle + 0.5 * i, 360.0)) << i;
    }
    ASSERT_TRUE(tap(*pop->toOk));
    EXPECT_TRUE(closed());
    EXPECT_EQ(pop->currentFrame(), 1);
    const double angle = pop->inHouseki->rotation();
    EXPECT_TRUE(pop->_play_loop());
    EXPECT_EQ(pop->inHouseki->rotation(), angle);
    // Opened again: back at 28 degrees, its light turning.
    pop->_zukan_set(2);
    EXPECT_EQ(pop->inHouseki->rotation(), Zukan_pop::startAngle);
    EXPECT_TRUE(pop->inKurukuru->isPlaying());
}

// The book inside a game scene, driven by the scene's sequencer.
class ZukanPopSceneTest : public ScreenFixture {
protected:
    void SetUp() override {
        saveData().list(rec::kaihouFlg)[1] = 1;
        saveData().list(rec::kaihouFlg)[2] = 1;
        saveData().set(rec::tutorial_flg, 1);
        scene = create<GameScene>("GameScene");
        pop = dynamic_cast<Zukan_pop*>(scene->getChildByName("zukan_pop"));
        ASSERT_NE(pop, nullptr);
    }
    // Ticks of the scene until its effect ends (at most `limit`); how many ran.
    int ticksUntilEnded(int limit) {
        int ticks = 0;
        while (scene->effectAnimFlg != 0 && ticks < limit) {
            scene->play_loop();
            ++ticks;
        }
        return ticks;
    }
    std::shared_ptr<GameScene> scene;
    Zukan_pop* pop = nullptr;
};

// A discovery stays open past its animation, on the book page, until OK.
TEST_F(ZukanPopSceneTest, ADiscoveryEndsOnlyThroughTheBookPagesOk) {
    scene->_effectAnim_set(1, 2);
    EXPECT_TRUE(pop->visible());
    EXPECT_EQ(ticksUntilEnded(400), 400);
    EXPECT_EQ(scene->effectAnimFlg, 1);
    EXPECT_EQ(pop->zukan_flg, 1);
    EXPECT_EQ(scene->bokashi->currentFrame(), GameScene::bokashi_anim_max);
    ASSERT_TRUE(tap(*pop->toOk));
    EXPECT_EQ(ticksUntilEnded(20), 10);
    EXPECT_TRUE(scene->_header->visible());
}

// The book page from a jewel's icon shows once the blur is complete.
TEST_F(ZukanPopSceneTest, TheBookPageShowsOnceTheBlurIsComplete) {
    scene->_effectAnim_set(7, 1);
    for (int i = 0; i < 9; ++i) {
        EXPECT_FALSE(pop->visible()) << i;
        scene->play_loop();
    }
    EXPECT_EQ(scene->bokashi->currentFrame(), GameScene::bokashi_anim_max);
    EXPECT_FALSE(pop->visible());
    scene->play_loop();
    EXPECT_TRUE(pop->visible());
    ASSERT_TRUE(tap(*pop->toOk));
    EXPECT_EQ(ticksUntilEnded(20), 10);
}

}  // namespace
}  // namespace tnd::test
