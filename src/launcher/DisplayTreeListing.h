#pragma once

#include <string>

namespace tnd {

class DisplayObject;
class Stage;

// The script's tree action: the display tree under a node, one node a line,
// depth first in drawing order, hidden subtrees included:
//   Main/scenes/GameScene/bar1/lvup frame=2/3 visible=yes x=12 y=40.5 press=320,480
// - the path as NodeLookup names it (the stage itself is not listed);
// - frame=CURRENT/TOTAL for clips only;
// - visible: the node's own flag (a node under a hidden one shows yes but
//   takes no press);
// - x, y: its position in its parent;
// - press: where `tap PATH` would press it (NodeLookup::pressPoint, stage
//   coordinates), or "no" when no press reaches it: hidden, covered, or
//   not taking touches. This is what a tester needs before writing a tap.
// Names are escaped for the terminal.
class DisplayTreeListing {
public:
    static std::string list(Stage& stage, DisplayObject& root);
};

}  // namespace tnd
