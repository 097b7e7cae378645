#include "engine/display/DisplayObject.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Stage.h"

namespace tnd {

namespace {

// Units to 1/20 units, truncated toward zero. The tiny nudge keeps values
// like 0.15 (stored as 0.1499999...) at the step they are written as.
std::int32_t toTwips(double v) {
    double t = std::trunc(v * 20 + (v >= 0 ? 1e-9 : -1e-9));
    constexpr double lo = std::numeric_limits<std::int32_t>::min();
    constexpr double hi = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(std::clamp(t, lo, hi));
}

// Whether `outer` is `node` or one of its ancestors: as a mask or hit area of
// `node` it would test its own subtree, `node` included, without end.
bool encloses(const DisplayObject* outer, const DisplayObject* node) {
    for (const DisplayObject* n = node; n; n = n->parent())
        if (n == outer) return true;
    return false;
}

}  // namespace

void DisplayObject::setTickHook(std::function<void()> hook) {
    if (hook) tickHook_ = std::make_shared<const std::function<void()>>(std::move(hook));
    else tickHook_ = nullptr;
    ++treeVersion_;
}

DisplayObject::~DisplayObject() {
    if (auto area = hitArea_.lock()) area->hitAreaOwner_ = nullptr;
    if (auto m = mask_.lock()) m->maskOwner_ = nullptr;
    // A mask that goes away unclips the node it served.
    if (maskOwner_) DrawChanges::note();
    // A node destroyed while it still serves another one: that one forgets it
    // through its weak pointer; nothing to do here.
}

void DisplayObject::transformChanged() {
    matrixDirty_ = true;
    DrawChanges::note();
}

void DisplayObject::setX(double v) {
    if (std::isnan(v)) return;
    const std::int32_t twips = toTwips(v);
    if (twips == xTwips_) return;
    xTwips_ = twips;
    transformChanged();
}

void DisplayObject::setY(double v) {
    if (std::isnan(v)) return;
    const std::int32_t twips = toTwips(v);
    if (twips == yTwips_) return;
    yTwips_ = twips;
    transformChanged();
}

void DisplayObject::setScaleX(double v) {
    if (!std::isfinite(v) || v == scaleX_) return;
    scaleX_ = v;
    transformChanged();
}

void DisplayObject::setScaleY(double v) {
    if (!std::isfinite(v) || v == scaleY_) return;
    scaleY_ = v;
    transformChanged();
}

void DisplayObject::setRotation(double degrees) {
    if (!std::isfinite(degrees)) return;
    double r = std::fmod(degrees, 360.0);
    if (r > 180) r -= 360;
    if (r <= -180) r += 360;
    if (r == rotation_) return;
    rotation_ = r;
    transformChanged();
}

void DisplayObject::setAlpha(double v) {
    if (std::isnan(v)) return;
    const double clamped = std::clamp(v, 0.0, 1.0);
    if (clamped == alpha_) return;
    alpha_ = clamped;
    DrawChanges::note();
}

void DisplayObject::setVisible(bool v) {
    if (v == visible_) return;
    visible_ = v;
    DrawChanges::note();
}

void DisplayObject::setColorTransform(const ColorTransform& ct) {
    if (ct == colorTransform_) return;
    colorTransform_ = ct;
    DrawChanges::note();
}

DisplayObject* DisplayObject::hitArea() const { return hitArea_.lock().get(); }

void DisplayObject::setHitArea(const std::shared_ptr<DisplayObject>& area) {
    bool cycle = area && encloses(area.get(), this);
    assert(!cycle && "a node's hit area cannot be the node itself or one of its ancestors");
    if (cycle || area.get() == hitArea()) return;
    // A hit area is not drawn as itself.
    DrawChanges::note();
    if (auto old = hitArea_.lock()) old->hitAreaOwner_ = nullptr;
    hitArea_.reset();
    if (!area) return;
    // A node serves one owner at a time, as the last one to claim it.
    if (area->hitAreaOwner_) area->hitAreaOwner_->hitArea_.reset();
    area->hitAreaOwner_ = this;
    hitArea_ = area;
}

DisplayObject* DisplayObject::mask() const { return mask_.lock().get(); }

void DisplayObject::setMask(const std::shared_ptr<DisplayObject>& m) {
    bool cycle = m && encloses(m.get(), this);
    assert(!cycle && "a node's mask cannot be the node itself or one of its ancestors");
    if (cycle || m.get() == mask()) return;
    DrawChanges::note();
    if (auto old = mask_.lock()) old->maskOwner_ = nullptr;
    mask_.reset();
    if (!m) return;
    if (m->maskOwner_) m->maskOwner_->mask_.reset();
    m->maskOwner_ = this;
    mask_ = m;
}

Stage* DisplayObject::stage() const {
    const DisplayObject* n = this;
    while (n->parent_) n = n->parent_;
    return const_cast<DisplayObject*>(n)->asStage();
}

const Matrix& DisplayObject::matrix() const {
    if (matrixDirty_) {
        matrix_ = Matrix::fromTransform(x(), y(), scaleX_, scaleY_, rotation_);
        matrixDirty_ = false;
    }
    return matrix_;
}

Matrix DisplayObject::concatenatedMatrix() const {
    Matrix m = matrix();
    for (const DisplayObject* p = parent_; p; p = p->parent_) m = m.concat(p->matrix());
    return m;
}

Point DisplayObject::localToGlobal(Point local) const { return concatenatedMatrix().transformPoint(local); }

Point DisplayObject::globalToLocal(Point global) const {
    std::optional<Matrix> inv = concatenatedMatrix().inverted();
    if (!inv) return {};
    return inv->transformPoint(global);
}

namespace {

// Bounds of `node`'s subtree through `toTarget` (node space to target space).
std::optional<Rect> subtreeBounds(const DisplayObject& node, const Matrix& toTarget) {
    std::optional<Rect> out;
    if (std::optional<Rect> own = node.contentBounds()) out = toTarget.transformRect(*own);
    if (node.kind() != DisplayObject::Kind::Container) return out;
    for (const auto& child : static_cast<const DisplayObjectContainer&>(node).children()) {
        std::optional<Rect> b = subtreeBounds(*child, child->matrix().concat(toTarget));
        if (!b) continue;
        out = out ? out->united(*b) : *b;
    }
    return out;
}

}  // namespace

Rect DisplayObject::getBounds(const DisplayObject* targetSpace) const {
    Matrix toTarget;
    if (targetSpace && targetSpace != this) {
        Matrix targetInverse = targetSpace->concatenatedMatrix().inverted().value_or(Matrix{});
        toTarget = concatenatedMatrix().concat(targetInverse);
    }
    if (std::optional<Rect> b = subtreeBounds(*this, toTarget)) return *b;
    Point origin = toTarget.transformPoint({0, 0});
    return {origin.x, origin.y, 0, 0};
}

double DisplayObject::width() const { return getBounds(parent_).width; }

double DisplayObject::height() const { return getBounds(parent_).height; }

void DisplayObject::setWidth(double w) {
    double current = width();
    if (current == 0 || !std::isfinite(w)) return;
    setScaleX(scaleX_ * w / current);
}

void DisplayObject::setHeight(double h) {
    double current = height();
    if (current == 0 || !std::isfinite(h)) return;
    setScaleY(scaleY_ * h / current);
}

bool DisplayObject::passesMask(Point stagePoint) const {
    std::shared_ptr<DisplayObject> m = mask_.lock();
    return !m || m->shapeContains(stagePoint, true);
}

bool DisplayObject::shapeContains(Point stagePoint, bool ignoreOwnVisibility) const {
    if (!visible_ && !ignoreOwnVisibility) return false;
    if (!passesMask(stagePoint)) return false;
    if (trapsPoint(stagePoint)) return true;
    if (std::shared_ptr<DisplayObject> area = hitArea_.lock()) return area->shapeContains(stagePoint, true);
    if (kind_ != Kind::Container) {
        std::optional<Matrix> inv = concatenatedMatrix().inverted();
        return inv && contentContains(inv->transformPoint(stagePoint));
    }
    for (const auto& child : static_cast<const DisplayObjectContainer*>(this)->children()) {
        if (child->isMask() || child->isHitArea()) continue;
        if (child->shapeContains(stagePoint, false)) return true;
    }
    return false;
}

bool DisplayObject::trapsPoint(Point stagePoint) const {
    if (!pressTrap_) return false;
    const Stage* on = stage();
    if (!on || !on->visibleArea().contains(stagePoint)) return false;
    // A trap parked off the screen (the game parks its overlays at x -3000) takes nothing.
    return !getBounds(on).intersected(on->visibleArea()).isEmpty();
}

bool DisplayObject::hitTestPoint(double stageX, double stageY) const { return shapeContains({stageX, stageY}, true); }

DisplayObject* DisplayObject::findTarget(Point stagePoint, bool& contentHit) {
    contentHit = false;
    if (!visible_ || isMask() || isHitArea()) return nullptr;
    if (!shapeContains(stagePoint, false)) return nullptr;
    if (isInteractive() && mouseEnabled_) return this;
    // Plain drawing: the nearest enabled container takes the hit.
    contentHit = !isInteractive();
    return nullptr;
}

void DisplayObject::dispatchEvent(Event& event) {
    event.target_ = this;
    event.propagationStopped_ = false;
    event.immediateStopped_ = false;
    std::shared_ptr<DisplayObject> self = weak_from_this().lock();
    if (!event.bubbles() || !parent_) {
        callListeners(event);
        return;
    }
    // The path is fixed first and kept alive where it is owned: listeners may
    // rearrange the tree. Paths live on one list shared by nested dispatches
    // (each on top of the one that runs it), so that a press allocates nothing
    // once the list has grown.
    struct Hop {
        DisplayObject* node;
        std::shared_ptr<DisplayObject> keep;
    };
    thread_local std::vector<Hop> hops;
    struct Trim {
        size_t base;
        ~Trim() { hops.resize(base); }
    } trim{hops.size()};
    for (DisplayObjectContainer* p = parent_; p; p = p->parent()) hops.push_back({p, p->weak_from_this().lock()});
    const size_t end = hops.size();
    callListeners(event);
    for (size_t i = trim.base; i < end; ++i) {
        if (event.propagationStopped_) return;
        // By index: a nested dispatch may move the list.
        hops[i].node->callListeners(event);
    }
}

}  // namespace tnd
