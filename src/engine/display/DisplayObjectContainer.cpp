#include "engine/display/DisplayObjectContainer.h"

#include <algorithm>
#include <cassert>

namespace tnd {

DisplayObjectContainer::~DisplayObjectContainer() {
    for (auto& child : children_) child->parent_ = nullptr;
}

DisplayObject* DisplayObjectContainer::addChild(std::shared_ptr<DisplayObject> child) {
    // A child of this node already counts in numChildren(); it moves to the top.
    int top = numChildren() - (child && child->parent_ == this ? 1 : 0);
    return addChildAt(std::move(child), top);
}

DisplayObject* DisplayObjectContainer::addChildAt(std::shared_ptr<DisplayObject> child, int index) {
    assert(child && "addChild of a null node");
    if (!child) return nullptr;
    bool cycle = child.get() == this ||
                 (child->kind() == Kind::Container && static_cast<DisplayObjectContainer&>(*child).contains(this));
    assert(!cycle && "a node cannot be added below itself");
    if (cycle) return nullptr;
    assert(child->asStage() == nullptr && "the stage is always the root");
    if (child->asStage()) return nullptr;
    assert(index >= 0 && index <= numChildren() && "child index out of range");
    // Added again where it already is: nothing moves.
    if (child->parent_ == this && getChildIndex(child.get()) == std::clamp(index, 0, numChildren() - 1))
        return child.get();
    if (DisplayObjectContainer* old = child->parent_) old->removeChild(child.get());
    index = std::clamp(index, 0, numChildren());
    child->parent_ = this;
    DisplayObject* raw = child.get();
    children_.insert(children_.begin() + index, std::move(child));
    listChanged();
    return raw;
}

void DisplayObjectContainer::listChanged() {
    ++childListVersion_;
    ++treeVersion_;
    DrawChanges::note();
}

void DisplayObjectContainer::holdRemovedNodes(bool hold) {
    holdingRemoved_ += hold ? 1 : -1;
    assert(holdingRemoved_ >= 0 && "holdRemovedNodes(false) without a hold");
    if (holdingRemoved_ > 0) return;
    holdingRemoved_ = 0;
    // A destructor that removes nodes of its own does not add to the list
    // now that the hold is over; the list keeps its room for the next tick.
    removedWhileHeld_.clear();
}

void DisplayObjectContainer::detach(std::size_t index) {
    if (holdingRemoved_ > 0) removedWhileHeld_.push_back(children_[index]);
    children_[index]->parent_ = nullptr;
    children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(index));
    listChanged();
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::removeChild(DisplayObject* child) {
    int index = getChildIndex(child);
    if (index < 0) return nullptr;
    std::shared_ptr<DisplayObject> held = children_[index];
    detach(static_cast<std::size_t>(index));
    return held;
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::removeChildAt(int index) {
    assert(index >= 0 && index < numChildren() && "child index out of range");
    if (index < 0 || index >= numChildren()) return nullptr;
    std::shared_ptr<DisplayObject> held = children_[index];
    detach(static_cast<std::size_t>(index));
    return held;
}

void DisplayObjectContainer::removeChildren() {
    if (children_.empty()) return;
    // Moved out first: a child's destructor must not see a half-cleared list.
    std::vector<std::shared_ptr<DisplayObject>> old;
    old.swap(children_);
    for (auto& child : old) child->parent_ = nullptr;
    if (holdingRemoved_ > 0) removedWhileHeld_.insert(removedWhileHeld_.end(), old.begin(), old.end());
    listChanged();
}

DisplayObject* DisplayObjectContainer::getChildAt(int index) const {
    if (index < 0 || index >= numChildren()) return nullptr;
    return children_[index].get();
}

DisplayObject* DisplayObjectContainer::getChildByName(std::string_view name) const {
    for (const auto& child : children_)
        if (child->name() == name) return child.get();
    return nullptr;
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::childPtr(const DisplayObject* child) const {
    int index = getChildIndex(child);
    return index < 0 ? nullptr : children_[index];
}

int DisplayObjectContainer::getChildIndex(const DisplayObject* child) const {
    if (!child || child->parent_ != this) return -1;
    for (std::size_t i = 0; i < children_.size(); ++i)
        if (children_[i].get() == child) return static_cast<int>(i);
    return -1;
}

void DisplayObjectContainer::setChildIndex(DisplayObject* child, int index) {
    int from = getChildIndex(child);
    assert(from >= 0 && "setChildIndex of a node that is not a child");
    assert(index >= 0 && index < numChildren() && "child index out of range");
    if (from < 0 || index < 0 || index >= numChildren() || from == index) return;
    std::shared_ptr<DisplayObject> held = std::move(children_[from]);
    children_.erase(children_.begin() + from);
    children_.insert(children_.begin() + index, std::move(held));
    listChanged();
}

void DisplayObjectContainer::swapChildren(DisplayObject* a, DisplayObject* b) {
    int ia = getChildIndex(a);
    int ib = getChildIndex(b);
    assert(ia >= 0 && ib >= 0 && "swapChildren of a node that is not a child");
    if (ia < 0 || ib < 0 || ia == ib) return;
    std::swap(children_[ia], children_[ib]);
    listChanged();
}

bool DisplayObjectContainer::contains(const DisplayObject* node) const {
    for (const DisplayObject* n = node; n; n = n->parent_)
        if (n == this) return true;
    return false;
}

DisplayObject* DisplayObjectContainer::findTarget(Point stagePoint, bool& contentHit) {
    contentHit = false;
    if (!visible() || isMask() || isHitArea()) return nullptr;
    if (!passesMask(stagePoint)) return nullptr;
    DisplayObject* area = hitArea();
    if (mouseChildren()) {
        for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
            bool childContent = false;
            if (DisplayObject* target = (*it)->findTarget(stagePoint, childContent)) return target;
            // Plain drawing counts as this node's own shape, unless a hit area
            // replaces that shape or this node takes no touches (then look below).
            if (childContent && !area && mouseEnabled()) return this;
        }
    }
    if (!mouseEnabled()) return nullptr;
    if (trapsPoint(stagePoint)) return this;
    if (area) return area->shapeContains(stagePoint, true) ? this : nullptr;
    if (!mouseChildren() && shapeContains(stagePoint, false)) return this;
    return nullptr;
}

}  // namespace tnd
