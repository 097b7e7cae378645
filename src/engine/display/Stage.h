#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/MovieClip.h"
#include "engine/display/PointerEvent.h"

namespace tnd {

// The root of the display tree: its size in units, its tick rate, the tick
// itself and the routing of pointers to nodes. The application owns it
// (through a shared_ptr) and drives it: ticks at frameRate(), pointer input,
// lifecycle events (Event::ACTIVATE ... dispatched on the stage).
//
// tick(): every MovieClip on the stage at the start of the tick, taken in
// drawing order (a parent before its children, children bottom to top), gets
// one tickFrame (a clip removed by an earlier one's script is skipped; clips
// added during the tick start next tick). A clip that a script sends to a
// frame or tells to play during this phase has had its move for the tick, so
// the frame it was sent to is the one drawn. Then Event::ENTER_FRAME goes to
// the stage's listeners in the order they were added, and last every node
// with a tick hook (DisplayObject::setTickHook) that was on the stage at the
// start of the tick and still is runs it, in drawing order.
//
// Pointers: each pointer id (mouse 0, fingers 1...) is tracked on its own.
// Every pointerDown/Move/Up first updates what is under the pointer (OUT,
// ROLL_OUT, ROLL_OVER, OVER, in that order, see PointerEvent), then sends
// DOWN, MOVE or UP to the target, bubbling. After pointerUp the pointer stays
// where it is (a mouse); a finger that lifts is ended with pointerLeave.
class Stage : public DisplayObjectContainer {
public:
    Stage(double width = 640, double height = 960);

    double stageWidth() const { return width_; }
    double stageHeight() const { return height_; }
    void setStageSize(double width, double height);
    // The part of stage space the screen shows: the stage box by default,
    // more on screens of another shape. Press traps cover all of it.
    const Rect& visibleArea() const { return visibleArea_; }
    void setVisibleArea(const Rect& area) { visibleArea_ = area; }

    // Ticks per second; 0 stops ticks (the stage itself keeps no clock). Below 0 counts as 0.
    double frameRate() const { return frameRate_; }
    void setFrameRate(double fps);

    // Not re-entrant: a tick asked for from inside a tick asserts and is skipped.
    void tick();
    // Number of ticks run so far.
    std::uint64_t tickCount() const { return tickCount_; }
    // True while tick() is advancing clips (before ENTER_FRAME).
    bool advancingClips() const { return advancingClips_; }

    // The node a pointer at this stage point acts on: the topmost visible,
    // mouse-enabled node under it (pictures and shapes pass a hit to the
    // nearest mouse-enabled container above them), or the stage itself.
    // See DisplayObject for hit areas, masks and mouseChildren.
    DisplayObject* hitTarget(double stageX, double stageY);
    // A stage point where a press acts on the node (or on it through a
    // picture of its, which passes presses to its container): the centre of
    // the visible part of its bounds, else the first point of ever finer grids
    // over that part. Empty when no point of it reaches the node (covered,
    // disabled, off the visible area).
    std::optional<Point> touchPoint(const DisplayObject& node);

    void pointerDown(int id, double stageX, double stageY);
    void pointerMove(int id, double stageX, double stageY);
    void pointerUp(int id, double stageX, double stageY);
    // The pointer left the stage or ended: OUT/ROLL_OUT for what it was over,
    // RELEASE_OUTSIDE if it was pressed, then LEAVE_STAGE on the stage.
    void pointerLeave(int id);
    // Where the pointer last was, and whether it is pressed.
    Point pointerPosition(int id) const;
    bool pointerPressed(int id) const;

    Stage* asStage() override { return this; }

private:
    // A node kept track of across events: the stage itself may not be owned
    // by a shared_ptr, every other node on it is.
    struct Tracked {
        DisplayObject* node = nullptr;
        std::weak_ptr<DisplayObject> weak;
    };
    struct PointerState {
        Point position;
        bool pressed = false;
        // The node under the pointer first, then its ancestors up to the stage,
        // as they were when the pointer came over it.
        std::vector<Tracked> overChain;
        Tracked downOn;
    };
    // A node held alive for the length of one routing step.
    struct Held {
        DisplayObject* node = nullptr;
        std::shared_ptr<DisplayObject> keep;
    };

    void collectTicking(DisplayObject& node);
    Tracked track(DisplayObject* node);
    Held hold(const Tracked& tracked);
    Held hold(DisplayObject* node);
    void updateOver(int id, DisplayObject* target);
    // Ends a press: the node it went down on (if still there), now unpressed.
    Held release(int id);
    void send(DisplayObject& target, const char* type, int id, DisplayObject* related);

    double width_;
    double height_;
    Rect visibleArea_;
    double frameRate_ = 24;
    std::uint64_t tickCount_ = 0;
    bool advancingClips_ = false;
    bool ticking_ = false;
    // The nodes to tick, in drawing order, as found at treeVersion() ==
    // collectedVersion_; valid while that holds (removals bump the version).
    std::vector<MovieClip*> tickClips_;
    std::vector<DisplayObject*> tickHooks_;
    std::uint64_t collectedVersion_ = ~std::uint64_t{0};
    std::map<int, PointerState> pointers_;
};

}  // namespace tnd
