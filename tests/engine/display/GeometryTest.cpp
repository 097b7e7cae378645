#include <gtest/gtest.h>

#include "engine/display/ColorTransform.h"
#include "engine/display/Matrix.h"
#include "engine/display/Rect.h"

namespace tnd {
namespace {

void expectNear(Point a, Point b) {
    EXPECT_NEAR(a.x, b.x, 1e-9);
    EXPECT_NEAR(a.y, b.y, 1e-9);
}

TEST(MatrixTest, ScalesThenRotatesThenMoves) {
    Matrix m = Matrix::fromTransform(10, 20, 2, 3, 90);
    // (1, 0) scaled to (2, 0), rotated a quarter turn clockwise on screen to (0, 2).
    expectNear(m.transformPoint({1, 0}), {10, 22});
    expectNear(m.transformPoint({0, 1}), {7, 20});
}

TEST(MatrixTest, ConcatAppliesThisFirstAndInverseUndoes) {
    Matrix inner = Matrix::fromTransform(5, 0, 2, 2, 0);
    Matrix outer = Matrix::fromTransform(0, 100, 1, 1, 45);
    Point p{3, -4};
    expectNear(inner.concat(outer).transformPoint(p), outer.transformPoint(inner.transformPoint(p)));
    Matrix both = inner.concat(outer);
    expectNear(both.inverted()->transformPoint(both.transformPoint(p)), p);
    EXPECT_FALSE(Matrix::fromTransform(0, 0, 0, 1, 0).inverted());
}

TEST(MatrixTest, TransformRectGivesBoxOfCorners) {
    Rect r = Matrix::fromTransform(0, 0, 1, 1, 90).transformRect({0, 0, 10, 20});
    EXPECT_NEAR(r.x, -20, 1e-9);
    EXPECT_NEAR(r.y, 0, 1e-9);
    EXPECT_NEAR(r.width, 20, 1e-9);
    EXPECT_NEAR(r.height, 10, 1e-9);
}

TEST(RectTest, UnionIntersectionAndHalfOpenContains) {
    Rect a{0, 0, 10, 10}, b{5, 5, 10, 10};
    EXPECT_EQ(a.united(b), (Rect{0, 0, 15, 15}));
    EXPECT_EQ(a.intersected(b), (Rect{5, 5, 5, 5}));
    EXPECT_TRUE(a.intersected({20, 20, 1, 1}).isEmpty());
    EXPECT_TRUE(a.contains({0, 0}));
    EXPECT_FALSE(a.contains({10, 5}));
}

TEST(ColorTransformTest, ConcatMatchesApplyingInTurn) {
    ColorTransform dark;
    dark.redMultiplier = 0.7;
    ColorTransform light;
    light.redMultiplier = 0.5;
    light.redOffset = 100;
    ColorTransform both = dark.concat(light);
    EXPECT_DOUBLE_EQ(both.applyRed(200), light.applyRed(dark.applyRed(200)));
    EXPECT_DOUBLE_EQ(light.applyRed(400), 255);  // clamped
    EXPECT_TRUE(ColorTransform{}.isIdentity());
    EXPECT_FALSE(both.isIdentity());
}

}  // namespace
}  // namespace tnd
