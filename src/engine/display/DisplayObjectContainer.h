#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/display/DisplayObject.h"

namespace tnd {

// A node with an ordered list of children; later children are drawn above
// earlier ones and are hit first. Adding a child that has a parent moves it.
// Index arguments out of range are programming errors: they assert, and in
// release builds are clamped (add) or ignored (remove, set).
class DisplayObjectContainer : public DisplayObject {
public:
    DisplayObjectContainer() : DisplayObject(Kind::Container) {}
    ~DisplayObjectContainer() override;

    // Returns the child (for chaining). Adding null, this node or one of its
    // ancestors asserts and does nothing.
    DisplayObject* addChild(std::shared_ptr<DisplayObject> child);
    DisplayObject* addChildAt(std::shared_ptr<DisplayObject> child, int index);
    // Returns the removed child (null when it was not a child of this node).
    std::shared_ptr<DisplayObject> removeChild(DisplayObject* child);
    std::shared_ptr<DisplayObject> removeChildAt(int index);
    void removeChildren();

    int numChildren() const { return static_cast<int>(children_.size()); }
    // Null when out of range.
    DisplayObject* getChildAt(int index) const;
    // The first child with that name, null when none.
    DisplayObject* getChildByName(std::string_view name) const;
    // The owning pointer of a child, for callers that keep it (null when not a child).
    std::shared_ptr<DisplayObject> childPtr(const DisplayObject* child) const;
    // -1 when not a child.
    int getChildIndex(const DisplayObject* child) const;
    void setChildIndex(DisplayObject* child, int index);
    void swapChildren(DisplayObject* a, DisplayObject* b);
    // True for this node itself and every node below it.
    bool contains(const DisplayObject* node) const;
    const std::vector<std::shared_ptr<DisplayObject>>& children() const { return children_; }
    // Bumped on every change of the child list (add, remove, reorder).
    std::uint64_t childListVersion() const { return childListVersion_; }
    // While a stage ticks, removed nodes are kept alive until it ends, so
    // the stage's plain pointers to the nodes it ticks stay good. Calls
    // nest: the nodes go when the outermost hold ends.
    static void holdRemovedNodes(bool hold);

    // False: no child is ever a target; a hit on any child's shape makes this
    // node the target (if it is mouseEnabled).
    bool mouseChildren() const { return mouseChildren_; }
    void setMouseChildren(bool v) { mouseChildren_ = v; }

    DisplayObject* findTarget(Point stagePoint, bool& contentHit) override;
    bool isInteractive() const override { return true; }

private:
    void listChanged();
    void detach(std::size_t index);

    std::vector<std::shared_ptr<DisplayObject>> children_;
    static inline int holdingRemoved_ = 0;
    static inline std::vector<std::shared_ptr<DisplayObject>> removedWhileHeld_;
    std::uint64_t childListVersion_ = 0;
    bool mouseChildren_ = true;
};

}  // namespace tnd
