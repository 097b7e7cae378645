/*
 * Finds display nodes by a path of names and turns nodes back into paths. find splits the path
 * with namesOf, then either walks down from the stage one name at a time or, after a leading "//",
 * searches the visible tree for a node whose chain of names ends that way. The two differ on
 * hidden nodes: only the "//" search skips them, so a caller that needs a visible node checks
 * onDisplay as well.
 */
#include "launcher/NodeLookup.h"

#include <vector>

#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Stage.h"

namespace tnd {

namespace {

constexpr std::string_view kAnywhere = "//";

// Empty names are dropped, so "a//b/" gives {a, b} and "" gives none. The views point into path,
// whose text must outlive them.
std::vector<std::string_view> namesOf(std::string_view path) {
    std::vector<std::string_view> names;
    size_t start = 0;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        if (slash == std::string_view::npos) slash = path.size();
        if (slash > start) names.push_back(path.substr(start, slash - start));
        start = slash + 1;
    }
    return names;
}

// Whether the node's own name and those above it end the path of names.
bool endsWith(const DisplayObject& node, const std::vector<std::string_view>& names) {
    const DisplayObject* n = &node;
    // Compares from the last name upward: for {bar1, lvup} the node must be lvup and its parent
    // bar1. A chain that reaches the stage before the names run out does not match.
    for (size_t i = names.size(); i-- > 0; n = n->parent()) {
        if (!n || !n->parent() || n->name() != names[i]) return false;  // the stage has no name to match
    }
    return true;
}

// Tests only what lies below the given node, never the node itself. A hidden child is passed over
// before its name is looked at, and its whole subtree with it.
DisplayObject* findAnywhere(DisplayObject& node, const std::vector<std::string_view>& names) {
    auto* container = dynamic_cast<DisplayObjectContainer*>(&node);
    if (!container) return nullptr;
    for (const auto& child : container->children()) {
        if (!child->visible()) continue;
        if (endsWith(*child, names)) return child.get();
        if (DisplayObject* found = findAnywhere(*child, names)) return found;
    }
    return nullptr;
}

// With no names the loop does not run and the stage itself is the result.
DisplayObject* findFromStage(Stage& stage, const std::vector<std::string_view>& names) {
    DisplayObject* node = &stage;
    for (std::string_view name : names) {
        auto* container = dynamic_cast<DisplayObjectContainer*>(node);
        if (!container) return nullptr;
        node = container->getChildByName(name);
        if (!node) return nullptr;
    }
    return node;
}

}  // namespace

DisplayObject* NodeLookup::find(Stage& stage, std::string_view path) {
    const bool anywhere = path.starts_with(kAnywhere);
    const std::vector<std::string_view> names = namesOf(anywhere ? path.substr(kAnywhere.size()) : path);
    if (!anywhere) return findFromStage(stage, names);
    // endsWith is true for an empty list, so without this a bare "//" would return the first
    // visible child.
    if (names.empty()) return nullptr;
    return findAnywhere(stage, names);
}

bool NodeLookup::onDisplay(const DisplayObject& node) {
    if (node.stage() == nullptr) return false;
    for (const DisplayObject* n = &node; n; n = n->parent())
        if (!n->visible()) return false;
    return true;
}

std::optional<Point> NodeLookup::pressPoint(Stage& stage, DisplayObject& node) {
    if (!onDisplay(node)) return std::nullopt;
    return stage.touchPoint(node);
}

// Names are gathered from the node upward and joined in reverse. The stage is left out, so its own
// path is empty; an unnamed third child of Main gives "Main/[2]".
std::string NodeLookup::pathOf(const DisplayObject& node) {
    std::vector<std::string> names;
    for (const DisplayObject* n = &node; n && n->parent(); n = n->parent()) {
        if (n->name().empty()) names.push_back("[" + std::to_string(n->parent()->getChildIndex(n)) + "]");
        else names.push_back(n->name());
    }
    std::string path;
    for (size_t i = names.size(); i-- > 0;) path += names[i] + (i > 0 ? "/" : "");
    return path;
}

}  // namespace tnd
