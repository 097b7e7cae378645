#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/display/Point.h"

namespace tnd {

class DisplayObject;
class Stage;

// Finding nodes of the display tree by their names, for the script's tap and
// tree actions:
//   Main/scenes/GameScene/bg    names from the stage down, joined by '/';
//   //bar1/lvup          the first node on display, anywhere under the stage,
//                        whose names end with these (searched depth first, a
//                        parent before its children, children in drawing
//                        order, hidden subtrees left out).
// Also where a press would reach a node, as tap and tree need it.
class NodeLookup {
public:
    // The node at the path, or null.
    static DisplayObject* find(Stage& stage, std::string_view path);
    // Whether the node is on the stage and it and every node above it are visible.
    static bool onDisplay(const DisplayObject& node);
    // The stage point where a press reaches the node (Stage::touchPoint),
    // none when it is not on display.
    static std::optional<Point> pressPoint(Stage& stage, DisplayObject& node);
    // The names from the stage down to the node, joined by '/'; a node
    // without a name shows as [INDEX] (its index in its parent).
    static std::string pathOf(const DisplayObject& node);
};

}  // namespace tnd
