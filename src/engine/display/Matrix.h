#pragma once

#include <optional>

#include "engine/display/Point.h"
#include "engine/display/Rect.h"

namespace tnd {

// A 2D affine transform mapping (x, y) to
//   (a*x + c*y + tx, b*x + d*y + ty).
// Nodes build theirs from position, scale and rotation; the renderer and the
// hit tests chain them from a node up to the stage.
struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    // Scale first, then rotate (degrees, clockwise on screen since y points
    // down), then move to (x, y).
    static Matrix fromTransform(double x, double y, double scaleX, double scaleY, double rotationDegrees);

    Point transformPoint(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // The bounding box of the four transformed corners.
    Rect transformRect(const Rect& r) const;

    // This transform followed by `second` (a point goes through this one first).
    Matrix concat(const Matrix& second) const;
    // Nothing when the transform collapses space (a scale of 0).
    std::optional<Matrix> inverted() const;
    bool isIdentity() const { return a == 1 && b == 0 && c == 0 && d == 1 && tx == 0 && ty == 0; }

    bool operator==(const Matrix&) const = default;
};

}  // namespace tnd
