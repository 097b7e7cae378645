#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/display/ColorTransform.h"
#include "engine/display/DrawChanges.h"
#include "engine/display/EventDispatcher.h"
#include "engine/display/Matrix.h"
#include "engine/display/Point.h"
#include "engine/display/Rect.h"

namespace tnd {

class DisplayObjectContainer;
class MovieClip;
class Stage;

// A node of the display tree: a transform (position, scale, rotation), how it
// is drawn (alpha, colour transform, visible, mask) and how it takes touches
// (mouseEnabled, hitArea). Nodes are held by std::shared_ptr; a parent owns
// its children and each child keeps a plain pointer back to its parent.
//
// Positions are stored at 1/20 unit, truncated toward zero when set (a value
// that shrinks by a fraction every tick reaches exactly 0); a value within a
// billionth of a step below the next step counts as that step, so 0.15 stays
// 0.15 despite its binary form. NaN is ignored, infinities are clamped.
// Rotation is kept in degrees in (-180, 180]; alpha is clamped to 0..1.
// Setters that change what is drawn note it in DrawChanges, only when the
// stored value changes (setting the value a node already has is free).
//
// Touch rules (see also Stage::hitTarget):
// - a node's own shape: a Bitmap where its pixels have alpha > 0, a Shape
//   where its fills are (fill alpha does not matter), a TextField by its box;
//   a container's shape is the union of its children's shapes;
// - invisible nodes (and all below them) are never hit, except that a hit
//   area or mask node counts even when it is itself invisible;
// - a mask clips hits as it clips drawing: a masked node is hit only where
//   its mask's shape is (the mask in its own place in the tree);
// - a hit area replaces the owner's own shape (its plain drawing and that of
//   plain children): a point in the hit area hits the owner. Touchable
//   children (clips, sprites, text fields) still come first while the
//   owner's mouseChildren is true, so the rows of a list with a hit area
//   keep their own touches and the gaps between them reach the list;
// - a node used as a mask or hit area is never a target of its own;
// - a press trap's shape is the stage's whole visible area (the extra band
//   of tall screens included), whatever its pixels look like: a blur or a
//   full-screen advertisement takes every press that its own touchable
//   children do not. A trap that is not mouseEnabled, or parked where none
//   of its bounds reach the visible area, lets presses through.
class DisplayObject : public EventDispatcher, public std::enable_shared_from_this<DisplayObject> {
public:
    // What the renderer has to draw for a node.
    enum class Kind { Container, Bitmap, Shape, TextField };

    explicit DisplayObject(Kind kind) : kind_(kind) {}
    ~DisplayObject() override;

    Kind kind() const { return kind_; }
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    double x() const { return xTwips_ / 20.0; }
    double y() const { return yTwips_ / 20.0; }
    void setX(double v);
    void setY(double v);
    double scaleX() const { return scaleX_; }
    double scaleY() const { return scaleY_; }
    void setScaleX(double v);
    void setScaleY(double v);
    double rotation() const { return rotation_; }
    void setRotation(double degrees);
    double alpha() const { return alpha_; }
    void setAlpha(double v);
    bool visible() const { return visible_; }
    void setVisible(bool v);
    const ColorTransform& colorTransform() const { return colorTransform_; }
    void setColorTransform(const ColorTransform& ct);

    // False: the node itself is never a pointer target; its children still
    // can be (unless the container's mouseChildren is false).
    bool mouseEnabled() const { return mouseEnabled_; }
    void setMouseEnabled(bool v) { mouseEnabled_ = v; }

    // The node whose shape decides where this node itself is touched (null:
    // none). Held weakly: the hit-area node belongs to wherever it sits in the
    // tree, tested in its own place (usually a child of this node).
    bool pressTrap() const { return pressTrap_; }
    void setPressTrap(bool on) { pressTrap_ = on; }

    DisplayObject* hitArea() const;
    void setHitArea(const std::shared_ptr<DisplayObject>& area);
    // The node whose shape clips this node's drawing and hits (null: none).
    DisplayObject* mask() const;
    void setMask(const std::shared_ptr<DisplayObject>& mask);
    // Whether this node serves as some node's mask or hit area; the renderer
    // does not draw such nodes as themselves.
    bool isMask() const { return maskOwner_ != nullptr; }
    bool isHitArea() const { return hitAreaOwner_ != nullptr; }

    DisplayObjectContainer* parent() const { return parent_; }
    // The stage this node is on, or null when it is not on a stage.
    Stage* stage() const;

    // Local space to the parent's space.
    const Matrix& matrix() const;
    // Local space to the top of this node's tree (stage space when on a stage).
    Matrix concatenatedMatrix() const;
    Point localToGlobal(Point local) const;
    // (0, 0) when the node's transform collapses space (a scale of 0).
    Point globalToLocal(Point global) const;

    // The bounding box of this node and everything below it, visible or not,
    // expressed in `targetSpace` (any node of the same tree; null means this
    // node's own space). Masks do not shrink bounds. A node with nothing to
    // draw gives an empty rectangle at its origin.
    Rect getBounds(const DisplayObject* targetSpace) const;
    // Size of the bounds in the parent's space; setting changes the scale.
    double width() const;
    double height() const;
    virtual void setWidth(double w);
    virtual void setHeight(double h);

    // Whether the stage point lies on this node's shape: its hit area's shape
    // when it has one, else its own drawing and that of its descendants
    // (invisible ones left out); its mask applies. The node's own visible
    // flag (and its ancestors') does not matter.
    bool hitTestPoint(double stageX, double stageY) const;

    // A step of the node's own that the stage runs once per tick while the
    // node is on it (after the clips have advanced and the stage's
    // ENTER_FRAME listeners have run, in drawing order). It lives and dies
    // with the node, so it can never call into a node that is gone. An empty
    // function removes it.
    void setTickHook(std::function<void()> hook);
    bool hasTickHook() const { return tickHook_ != nullptr; }
    void runTickHook() const {
        if (std::shared_ptr<const std::function<void()>> hook = tickHook_) (*hook)();
    }

    // Bubbling events go to this node and then to each parent in turn; the
    // path is fixed before the first listener runs, and the nodes on it stay
    // alive until the dispatch ends even if a listener removes them.
    void dispatchEvent(Event& event) override;

    // Used by the tree itself (and the renderer) -----------------------------

    // Bounds of the node's own drawing in its own space, children excluded.
    virtual std::optional<Rect> contentBounds() const { return std::nullopt; }
    // Whether a local point is on the node's own drawing, children excluded.
    virtual bool contentContains(Point) const { return false; }
    // Shape test in stage space for this subtree. `ignoreOwnVisibility` lets
    // invisible hit areas and masks work.
    bool shapeContains(Point stagePoint, bool ignoreOwnVisibility) const;
    // The stage's hit search for this subtree (see Stage::hitTarget).
    // Sets `contentHit` when the point is on plain drawing (a picture or a
    // shape) that belongs to no deeper target, so the nearest enabled
    // container becomes the target.
    virtual DisplayObject* findTarget(Point stagePoint, bool& contentHit);
    // Whether a pointer hit on this node's own drawing can make it a target
    // (containers and text fields yes; pictures and shapes pass it up).
    virtual bool isInteractive() const { return false; }
    virtual Stage* asStage() { return nullptr; }
    virtual MovieClip* asMovieClip() { return nullptr; }

    // Bumped on every change of a child list or a tick hook anywhere: while
    // it stands still, the nodes a stage ticks are the ones it last found.
    static std::uint64_t treeVersion() { return treeVersion_; }

protected:
    static inline std::uint64_t treeVersion_ = 0;

    // Whether the point passes this node's mask (true when it has none).
    bool passesMask(Point stagePoint) const;
    // Whether this node is a press trap on a stage whose visible area holds the point.
    bool trapsPoint(Point stagePoint) const;

private:
    friend class DisplayObjectContainer;

    // The matrix is to be rebuilt, and the drawing has changed.
    void transformChanged();

    Kind kind_;
    std::string name_;
    std::int32_t xTwips_ = 0;
    std::int32_t yTwips_ = 0;
    double scaleX_ = 1;
    double scaleY_ = 1;
    double rotation_ = 0;
    double alpha_ = 1;
    bool visible_ = true;
    bool mouseEnabled_ = true;
    bool pressTrap_ = false;
    ColorTransform colorTransform_;
    mutable Matrix matrix_;
    mutable bool matrixDirty_ = false;
    DisplayObjectContainer* parent_ = nullptr;
    std::weak_ptr<DisplayObject> hitArea_;
    std::weak_ptr<DisplayObject> mask_;
    DisplayObject* hitAreaOwner_ = nullptr;
    DisplayObject* maskOwner_ = nullptr;
    std::shared_ptr<const std::function<void()>> tickHook_;  // shared: a running hook may replace itself
};

}  // namespace tnd
