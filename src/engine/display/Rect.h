#pragma once

#include "engine/display/Point.h"

namespace tnd {

// An axis-aligned rectangle: bounds of nodes, text boxes, fills. Width and
// height are never negative in rectangles the display code produces.
struct Rect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    double left() const { return x; }
    double top() const { return y; }
    double right() const { return x + width; }
    double bottom() const { return y + height; }
    bool isEmpty() const { return width <= 0 || height <= 0; }

    // Half-open: the left and top edges belong to the rectangle, the right
    // and bottom edges do not, so two touching rectangles never share a point.
    bool contains(Point p) const {
        return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
    }

    // The smallest rectangle holding both (plain union of the two boxes).
    Rect united(const Rect& o) const;
    // The overlap of both; an empty rectangle when they do not overlap.
    Rect intersected(const Rect& o) const;

    bool operator==(const Rect&) const = default;
};

}  // namespace tnd
