#pragma once

namespace tnd {

// A position or offset in some node's coordinate space (units, not pixels).
struct Point {
    double x = 0;
    double y = 0;

    bool operator==(const Point&) const = default;
};

}  // namespace tnd
