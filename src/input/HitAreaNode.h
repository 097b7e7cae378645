#pragma once

#include <memory>

#include "engine/display/Rect.h"
#include "engine/display/Shape.h"

namespace tnd {

class DisplayObjectContainer;

// An invisible rectangle that becomes its user's hit area, so that presses
// anywhere inside it reach the user (a list takes presses between its rows).
// It is a child of the user, normally at the bottom of its children.
class HitAreaNode : public Shape {
public:
    // Covers the largest visible area of the stage with a margin.
    static constexpr Rect kDefaultArea{-100, -100, 840, 1160};

    // Fills the rectangle (in the user's space), joins the user at that child
    // index and becomes its hit area.
    void attach(DisplayObjectContainer& user, const Rect& area = kDefaultArea, int index = 0);
    // Leaves the user, clears the drawing, and clears the user's hit area if
    // it is still this node.
    void detach();
};

}  // namespace tnd
