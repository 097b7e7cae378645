#include "input/MyScroll.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/display/Shape.h"
#include "engine/display/Sprite.h"
#include "engine/display/Stage.h"
#include "input/DepthMeter.h"
#include "input/HitAreaNode.h"
#include "input/MyClickManager.h"

namespace tnd {
namespace {

// A list of rows 80 high, 100 apart, in a container starting at y 100 under
// a mask from y 100 to 600 (a view of 500 units).
class MyScrollTest : public ::testing::Test {
protected:
    void build(int rows, bool masked = true) {
        for (int i = 0; i < rows; ++i) {
            auto row = std::make_shared<Sprite>();
            auto fill = std::make_shared<Shape>();
            fill->fillRect(0, 0, 600, 80, 0xFFF6E6);
            row->addChild(fill);
            row->setY(i * 100);
            container->addChild(row);
        }
        // The last row ends the list 100 units after its top.
        container->setY(100);
        stage->addChild(container);
        if (masked) {
            auto mask = std::make_shared<Shape>();
            mask->fillRect(0, 100, 640, 500, 0xFFFFFF);
            stage->addChild(mask);
            container->setMask(mask);
        }
        scroll = std::make_unique<MyScroll>(*container, *stage);
        scroll->_start();
    }

    void drag(double fromY, double toY, double step) {
        stage->pointerDown(0, 300, fromY);
        for (double y = fromY + step; step > 0 ? y <= toY : y >= toY; y += step) stage->pointerMove(0, 300, y);
        stage->pointerUp(0, 300, toY);
    }

    void ticks(int n) {
        for (int i = 0; i < n; ++i) scroll->play_loop();
    }

    std::shared_ptr<Stage> stage = std::make_shared<Stage>();
    std::shared_ptr<Sprite> container = std::make_shared<Sprite>();
    std::unique_ptr<MyScroll> scroll;
};

TEST_F(MyScrollTest, LimitsWithAndWithoutMask) {
    struct Case {
        bool masked;
        int rows;
        double minY, maxY;
    };
    // Bounds of n rows: from the container's y to 100 * n - 20 below it.
    for (const Case& c : {Case{true, 15, 600 - 1480, 100}, Case{false, 15, 100 - 1480, 100}, Case{true, 3, 100, 100}}) {
        stage->removeChildren();
        container = std::make_shared<Sprite>();
        build(c.rows, c.masked);
        EXPECT_DOUBLE_EQ(scroll->MIN_Y, c.minY) << c.rows << c.masked;
        EXPECT_DOUBLE_EQ(scroll->MAX_Y, c.maxY) << c.rows << c.masked;
        EXPECT_DOUBLE_EQ(scroll->DISTANCE, c.maxY - c.minY);
    }
}

TEST_F(MyScrollTest, HitAreaCoversTheListAndGapsBetweenRowsReachIt) {
    build(15);
    HitAreaNode* area = scroll->hitAreaNode();
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(container->hitArea(), area);
    EXPECT_EQ(container->getChildIndex(area), 0);
    EXPECT_EQ(area->getBounds(container.get()), (Rect{0, 0, 600, 1480}));
    // y 190 lies in the gap between the first two rows.
    EXPECT_EQ(stage->hitTarget(300, 190), container.get());
    drag(190, 130, -20);
    EXPECT_DOUBLE_EQ(container->y(), 40);
}

TEST_F(MyScrollTest, MovesWithinTenUnitsDoNotMoveTheList) {
    build(15);
    stage->pointerDown(0, 300, 300);
    for (double y : {305.0, 310.0, 290.0, 310.9}) stage->pointerMove(0, 300, y);
    EXPECT_DOUBLE_EQ(container->y(), 100);
    EXPECT_EQ(scroll->mouseDownFlg, 1);
    stage->pointerMove(0, 300, 289);  // 11 units: the list jumps the whole way
    EXPECT_EQ(scroll->mouseDownFlg, 3);
    EXPECT_DOUBLE_EQ(container->y(), 89);
    stage->pointerUp(0, 300, 289);
    EXPECT_EQ(scroll->mouseDownFlg, 0);
}

TEST_F(MyScrollTest, FlickGlidesWithInertiaAndStops) {
    build(15);
    drag(500, 300, -20);  // the finger moves up 20 a step
    EXPECT_DOUBLE_EQ(container->y(), -100);
    EXPECT_DOUBLE_EQ(scroll->loopMovementY, -20);
    ticks(1);
    EXPECT_NEAR(scroll->loopMovementY, -18.4, 1e-9);
    EXPECT_NEAR(container->y(), -118.4, 0.05);
    ticks(60);
    EXPECT_EQ(scroll->loopMovementY, 0);
    const double rest = container->y();
    // The sum of the geometric glide, less the tail below 0.2 and the 1/20 truncation.
    EXPECT_NEAR(rest, -100 - 20 * 0.92 / 0.08, 5);
    ticks(5);
    EXPECT_DOUBLE_EQ(container->y(), rest);
}

TEST_F(MyScrollTest, APressWithoutADragStopsAGlidingListWhereItIs) {
    build(15);
    drag(500, 300, -20);
    ticks(3);
    ASSERT_NE(scroll->loopMovementY, 0);
    const double caught = container->y();
    stage->pointerDown(0, 300, 400);  // a tap within 10 units
    stage->pointerMove(0, 300, 406);
    stage->pointerUp(0, 300, 406);
    ticks(30);
    EXPECT_DOUBLE_EQ(container->y(), caught);
    EXPECT_EQ(scroll->loopMovementY, 0);
}

TEST_F(MyScrollTest, SpringsBackToTheLimitAfterADrag) {
    build(15);
    drag(300, 400, 20);  // pulled 100 below the top limit
    EXPECT_DOUBLE_EQ(container->y(), 200);
    ticks(1);
    EXPECT_EQ(scroll->zeroFlg, 2);
    EXPECT_NEAR(container->y(), 200 - 12.5 * 0.92, 0.05);
    ticks(100);
    EXPECT_DOUBLE_EQ(container->y(), scroll->MAX_Y);
    EXPECT_EQ(scroll->zeroFlg, 0);
}

TEST_F(MyScrollTest, OrderDepthBeyondTheTopSlidesBackGeometrically) {
    auto filler = std::make_shared<Shape>();  // makes the list 1500 long: a travel of 1000
    filler->fillRect(0, 0, 10, 1500, 0xFFF6E6);
    container->addChild(filler);
    build(15);
    ASSERT_DOUBLE_EQ(scroll->DISTANCE, 1000);
    scroll->OrderDepth(1.4);
    EXPECT_DOUBLE_EQ(container->y(), 500);
    ticks(1);
    EXPECT_NEAR(container->y(), 500 - 400 / 8.0 * 0.92, 0.05);
    ticks(300);
    const double overshoot = container->y() - scroll->MAX_Y;
    EXPECT_GT(overshoot, 0);
    EXPECT_LE(overshoot, 1.74);
    EXPECT_GT(overshoot, 1.6);
    EXPECT_EQ(scroll->loopMovementY, 0);
}

TEST_F(MyScrollTest, ShortListDragsAndReturnsToItsStart) {
    build(3);
    drag(300, 350, 10);
    EXPECT_DOUBLE_EQ(container->y(), 150);
    ticks(100);
    EXPECT_DOUBLE_EQ(container->y(), 100);
    EXPECT_DOUBLE_EQ(scroll->getNowPercent(), 1);
}

TEST_F(MyScrollTest, PercentAtAndBeyondTheLimits) {
    build(15);
    struct Case {
        double y, percent;
    };
    for (const Case& c : {Case{100, 1}, Case{-880, 0}, Case{300, 1}, Case{-1000, 0}, Case{-390, 0.5}}) {
        container->setY(c.y);
        EXPECT_DOUBLE_EQ(scroll->getNowPercent(), c.percent) << c.y;
    }
    scroll->loopMovementY = 5;
    EXPECT_DOUBLE_EQ(scroll->getNowPercent_and_stop(), 0.5);
    EXPECT_EQ(scroll->loopMovementY, 0);
}

TEST_F(MyScrollTest, RowsOutOfViewAreHiddenAndNewRowsAreCulledToo) {
    build(15);
    auto visible = [this](int i) { return container->getChildAt(i + 1)->visible(); };  // child 0 is the hit area
    container->setY(-300);  // rows 4..8 in view; row 3 ends at 80, above the view
    ticks(1);
    EXPECT_FALSE(visible(0));
    EXPECT_FALSE(visible(3));
    EXPECT_TRUE(visible(4));
    EXPECT_TRUE(visible(9));  // top 600: one row height below the view still shows
    EXPECT_FALSE(visible(10));
    EXPECT_FALSE(visible(14));

    // A row replaced by another (same count) is seen on the next move.
    container->removeChildAt(1);
    auto late = std::make_shared<Sprite>();
    auto fill = std::make_shared<Shape>();
    fill->fillRect(0, 0, 600, 80, 0xFFF6E6);
    late->addChild(fill);
    container->addChild(late);
    container->setY(-310);
    ticks(1);
    EXPECT_FALSE(late->visible());
}

TEST_F(MyScrollTest, LeavingTheStageEndsTheDrag) {
    build(15);
    stage->pointerDown(1, 300, 300);
    stage->pointerMove(1, 300, 250);
    EXPECT_EQ(scroll->mouseDownFlg, 3);
    stage->pointerLeave(1);
    EXPECT_EQ(scroll->mouseDownFlg, 0);
}

TEST_F(MyScrollTest, RemoveClearsTheHitAreaOnlyWhileItIsStillTheViewsOwn) {
    for (bool replaced : {false, true}) {
        stage->removeChildren();
        container = std::make_shared<Sprite>();
        build(15);
        auto other = std::make_shared<Shape>();
        if (replaced) container->setHitArea(other);
        scroll->_remove();
        EXPECT_EQ(container->hitArea(), replaced ? other.get() : nullptr);
        EXPECT_EQ(container->numChildren(), 15);
        EXPECT_EQ(scroll->container(), nullptr);
        EXPECT_EQ(scroll->DISTANCE, 0);
        drag(300, 200, -20);
        ticks(3);
        EXPECT_DOUBLE_EQ(container->y(), 100);
    }
}

TEST_F(MyScrollTest, DestroyedViewLeavesTheContainerAlone) {
    build(15);
    scroll.reset();
    EXPECT_EQ(container->hitArea(), nullptr);
    drag(300, 200, -20);
    EXPECT_DOUBLE_EQ(container->y(), 100);
}

TEST_F(MyScrollTest, DepthMeterPlacesTheListAndTheBar) {
    build(15);
    MyClickManager clicks(*stage, -0.3);
    auto area = std::make_shared<Shape>();
    area->fillRect(620, 100, 20, 500, 0x8A5A3C);
    auto bar = std::make_shared<Shape>();
    bar->fillRect(620, -25, 20, 50, 0xFF9A3C);
    auto button = [](double x) {
        auto s = std::make_shared<Sprite>();
        auto fill = std::make_shared<Shape>();
        fill->fillRect(x, 700, 100, 100, 0x4CC46A);
        s->addChild(fill);
        return s;
    };
    auto up = button(0);
    auto down = button(200);
    for (auto node : {std::shared_ptr<DisplayObject>(area), std::shared_ptr<DisplayObject>(bar),
                      std::shared_ptr<DisplayObject>(up), std::shared_ptr<DisplayObject>(down)})
        stage->addChild(node);
    scroll->toUseDepthMeter(clicks, *bar, *area, up.get(), down.get());
    EXPECT_FALSE(bar->mouseEnabled());

    // A bare Shape passes its hits to the stage, so the area's raw events
    // are sent to it directly.
    PointerEvent press(PointerEvent::DOWN, 0, 630, 100, 0, 0, true);
    area->dispatchEvent(press);
    PointerEvent move(PointerEvent::MOVE, 0, 630, 350, 0, 0, true);
    area->dispatchEvent(move);
    EXPECT_DOUBLE_EQ(bar->y(), 350);
    EXPECT_DOUBLE_EQ(scroll->getNowPercent(), 0.5);
    PointerEvent far(PointerEvent::MOVE, 0, 630, 20, 0, 0, true);
    area->dispatchEvent(far);
    EXPECT_DOUBLE_EQ(bar->y(), 125);  // limited to the travel
    EXPECT_DOUBLE_EQ(scroll->getNowPercent(), 1);

    stage->pointerDown(0, 250, 750);  // down: 5 % of the travel
    stage->pointerUp(0, 250, 750);
    EXPECT_NEAR(scroll->getNowPercent(), 0.95, 1e-4);
    stage->pointerDown(0, 50, 750);  // up, limited to the top
    stage->pointerUp(0, 50, 750);
    stage->pointerDown(0, 50, 750);
    stage->pointerUp(0, 50, 750);
    EXPECT_DOUBLE_EQ(scroll->getNowPercent(), 1);

    scroll->synchroDepth(0);
    EXPECT_DOUBLE_EQ(bar->y(), 575);
    bar->setY(0);
    scroll->synchroDepth(0);  // the same fraction again: nothing
    EXPECT_DOUBLE_EQ(bar->y(), 0);

    scroll->_remove();
    EXPECT_FALSE(clicks.hitCheck(area.get()));
    EXPECT_FALSE(clicks.hitCheck(up.get()));
    EXPECT_FALSE(clicks.hitCheck(down.get()));
}

}  // namespace
}  // namespace tnd
