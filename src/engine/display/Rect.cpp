#include "engine/display/Rect.h"

#include <algorithm>

namespace tnd {

Rect Rect::united(const Rect& o) const {
    double l = std::min(x, o.x);
    double t = std::min(y, o.y);
    double r = std::max(right(), o.right());
    double b = std::max(bottom(), o.bottom());
    return {l, t, r - l, b - t};
}

Rect Rect::intersected(const Rect& o) const {
    double l = std::max(x, o.x);
    double t = std::max(y, o.y);
    double r = std::min(right(), o.right());
    double b = std::min(bottom(), o.bottom());
    if (r <= l || b <= t) return {};
    return {l, t, r - l, b - t};
}

}  // namespace tnd
