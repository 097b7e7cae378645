#include "engine/display/Matrix.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tnd {

Matrix Matrix::fromTransform(double x, double y, double scaleX, double scaleY, double rotationDegrees) {
    if (rotationDegrees == 0) return {scaleX, 0, 0, scaleY, x, y};
    double r = rotationDegrees * std::numbers::pi / 180.0;
    double cs = std::cos(r);
    double sn = std::sin(r);
    return {cs * scaleX, sn * scaleX, -sn * scaleY, cs * scaleY, x, y};
}

Rect Matrix::transformRect(const Rect& r) const {
    Point p[4] = {transformPoint({r.x, r.y}), transformPoint({r.right(), r.y}),
                  transformPoint({r.x, r.bottom()}), transformPoint({r.right(), r.bottom()})};
    double l = p[0].x, t = p[0].y, rt = p[0].x, b = p[0].y;
    for (const Point& q : p) {
        l = std::min(l, q.x);
        t = std::min(t, q.y);
        rt = std::max(rt, q.x);
        b = std::max(b, q.y);
    }
    return {l, t, rt - l, b - t};
}

Matrix Matrix::concat(const Matrix& s) const {
    return {a * s.a + b * s.c,          a * s.b + b * s.d,          c * s.a + d * s.c,
            c * s.b + d * s.d,          tx * s.a + ty * s.c + s.tx, tx * s.b + ty * s.d + s.ty};
}

std::optional<Matrix> Matrix::inverted() const {
    double det = a * d - b * c;
    if (det == 0 || !std::isfinite(det)) return std::nullopt;
    double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return Matrix{ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

}  // namespace tnd
