/*
 * Walks the tree recursively, appending each node's line to one string before descending into its
 * children, so parents come before their contents.
 */
#include "launcher/DisplayTreeListing.h"

#include <cmath>
#include <cstdio>

#include "engine/data/Log.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/MovieClip.h"
#include "engine/display/Stage.h"
#include "launcher/NodeLookup.h"

namespace tnd {

namespace {

// Positions are kept in 1/20 units: two decimals show them exactly.
std::string number(double v) {
    // Negative zero compares equal to zero, so this assignment drops its sign.
    if (v == 0) v = 0;  // no "-0"
    char text[48];
    if (v == std::floor(v) && std::fabs(v) < 1e15) std::snprintf(text, sizeof text, "%.0f", v);
    else std::snprintf(text, sizeof text, "%.2f", v);
    std::string s = text;
    // Only text with a decimal point is trimmed: 40.50 becomes 40.5, while 100 must keep its
    // zeros.
    if (s.find('.') != std::string::npos) {
        while (s.back() == '0') s.pop_back();
        if (s.back() == '.') s.pop_back();
    }
    return s;
}

void listNode(Stage& stage, DisplayObject& node, std::string& out) {
    if (&node != &stage) {
        std::string line = escapeControls(NodeLookup::pathOf(node));
        if (MovieClip* clip = node.asMovieClip())
            line += " frame=" + std::to_string(clip->currentFrame()) + "/" + std::to_string(clip->totalFrames());
        line += node.visible() ? " visible=yes" : " visible=no";
        line += " x=" + number(node.x()) + " y=" + number(node.y());
        // Asked of the whole stage, since other nodes can cover this one.
        const std::optional<Point> press = NodeLookup::pressPoint(stage, node);
        line += press ? " press=" + number(press->x) + "," + number(press->y) : " press=no";
        out += line + "\n";
    }
    // Outside the stage test above, so a listing that starts at the stage still reaches its
    // children.
    if (auto* container = dynamic_cast<DisplayObjectContainer*>(&node))
        for (const auto& child : container->children()) listNode(stage, *child, out);
}

}  // namespace

std::string DisplayTreeListing::list(Stage& stage, DisplayObject& root) {
    std::string out;
    listNode(stage, root, out);
    return out;
}

}  // namespace tnd
