#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/display/Shape.h"
#include "engine/display/Sprite.h"
#include "engine/display/Stage.h"
#include "engine/display/TextField.h"

namespace tnd {
namespace {

TEST(TransformTest, PositionsAreTruncatedToTwentiethsTowardZero) {
    struct Case {
        double set, expected;
    } cases[] = {{1.26, 1.25}, {-1.26, -1.25}, {0.15, 0.15}, {0.049, 0}, {-0.049, 0}, {123.456, 123.45}};
    Sprite s;
    for (const Case& c : cases) {
        s.setX(c.set);
        s.setY(c.set);
        EXPECT_DOUBLE_EQ(s.x(), c.expected) << c.set;
        EXPECT_DOUBLE_EQ(s.y(), c.expected) << c.set;
    }
    s.setX(std::nan(""));
    EXPECT_DOUBLE_EQ(s.x(), 123.45);
}

TEST(TransformTest, ShrinkingSlideReachesZero) {
    Sprite list;
    list.setX(-300);
    int ticks = 0;
    while (list.x() != 0 && ticks < 1000) {
        list.setX(list.x() * 0.8);
        ++ticks;
    }
    EXPECT_EQ(list.x(), 0);
    EXPECT_LT(ticks, 60);
}

TEST(TransformTest, RotationAndAlphaAreKeptInRange) {
    Sprite s;
    struct Case {
        double set, expected;
    } rotations[] = {{190, -170}, {-190, 170}, {180, 180}, {-180, 180}, {720, 0}, {45, 45}};
    for (const Case& c : rotations) {
        s.setRotation(c.set);
        EXPECT_DOUBLE_EQ(s.rotation(), c.expected) << c.set;
    }
    s.setAlpha(1.5);
    EXPECT_EQ(s.alpha(), 1);
    s.setAlpha(-0.5);
    EXPECT_EQ(s.alpha(), 0);
}

// stage > outer (moved, scaled 2) > inner (moved, rotated 90) > box 10 × 20
class TreeFixture : public ::testing::Test {
protected:
    void SetUp() override {
        outer = std::make_shared<Sprite>();
        outer->setX(100);
        outer->setY(50);
        outer->setScaleX(2);
        outer->setScaleY(2);
        inner = std::make_shared<Sprite>();
        inner->setX(10);
        inner->setRotation(90);
        box = std::make_shared<Shape>();
        box->fillRect(0, 0, 10, 20, 0xff0000);
        stage.addChild(outer);
        outer->addChild(inner);
        inner->addChild(box);
    }

    Stage stage;
    std::shared_ptr<Sprite> outer, inner;
    std::shared_ptr<Shape> box;
};

TEST_F(TreeFixture, LocalAndGlobalConvertBothWays) {
    Point g = box->localToGlobal({10, 0});
    // (10, 0) rotated to (0, 10), moved to (10, 10), scaled to (20, 20), moved to (120, 70).
    EXPECT_NEAR(g.x, 120, 1e-9);
    EXPECT_NEAR(g.y, 70, 1e-9);
    Point back = box->globalToLocal(g);
    EXPECT_NEAR(back.x, 10, 1e-9);
    EXPECT_NEAR(back.y, 0, 1e-9);
    outer->setScaleX(0);
    EXPECT_EQ(box->globalToLocal(g), (Point{0, 0}));
}

TEST_F(TreeFixture, BoundsInEachAncestorsSpace) {
    auto near = [](Rect r, Rect e) {
        EXPECT_NEAR(r.x, e.x, 1e-9);
        EXPECT_NEAR(r.y, e.y, 1e-9);
        EXPECT_NEAR(r.width, e.width, 1e-9);
        EXPECT_NEAR(r.height, e.height, 1e-9);
    };
    near(box->getBounds(box.get()), {0, 0, 10, 20});
    near(box->getBounds(nullptr), {0, 0, 10, 20});
    near(box->getBounds(inner.get()), {0, 0, 10, 20});
    near(box->getBounds(outer.get()), {-10, 0, 20, 10});
    near(box->getBounds(&stage), {80, 50, 40, 20});
    near(outer->getBounds(&stage), {80, 50, 40, 20});
    EXPECT_NEAR(outer->width(), 40, 1e-9);
    EXPECT_NEAR(outer->height(), 20, 1e-9);
}

TEST_F(TreeFixture, BoundsIncludeInvisibleChildrenAndEmptyNodesSitAtTheirOrigin) {
    auto hidden = std::make_shared<Shape>();
    hidden->fillRect(-50, -50, 1, 1, 0);
    hidden->setVisible(false);
    inner->addChild(hidden);
    EXPECT_NEAR(inner->getBounds(inner.get()).y, -50, 1e-9);
    auto empty = std::make_shared<Sprite>();
    empty->setX(7);
    outer->addChild(empty);
    EXPECT_EQ(empty->getBounds(outer.get()), (Rect{7, 0, 0, 0}));
}

TEST_F(TreeFixture, SettingWidthAndHeightChangesScale) {
    outer->setWidth(80);
    EXPECT_NEAR(outer->scaleX(), 4, 1e-9);
    EXPECT_NEAR(outer->width(), 80, 1e-9);
    box->setHeight(10);
    EXPECT_NEAR(box->scaleY(), 0.5, 1e-9);
    auto empty = std::make_shared<Sprite>();
    empty->setWidth(50);  // nothing to scale: stays
    EXPECT_EQ(empty->scaleX(), 1);
}

TEST(TextFieldSizeTest, WidthAndHeightSizeTheBoxNotTheScale) {
    TextField t;
    t.setWidth(200);
    t.setHeight(30);
    EXPECT_EQ(t.boxWidth(), 200);
    EXPECT_EQ(t.boxHeight(), 30);
    EXPECT_EQ(t.scaleX(), 1);
    EXPECT_EQ(t.width(), 200);
}

}  // namespace
}  // namespace tnd
