#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/display/EventDispatcher.h"

namespace tnd {

class DepthMeter;
class DisplayObject;
class DisplayObjectContainer;
class HitAreaNode;
class MyClickManager;
class PointerEvent;
class Stage;

// A vertical scroll view over a container of rows (usually clipped by a
// mask): the finger drags the container, a flick glides on with inertia
// (8 % lost per tick, stopping below 0.2 units per tick), a list pulled
// beyond its limits springs back, and rows out of view are hidden. Only the
// container's y changes. It does not follow the tick by itself: the owner
// calls play_loop once per tick after _start.
//
// Owners build it after giving the container its start y and mask, and call
// _remove before building a new one or when the screen goes. A press belongs
// to the pointer that made it.
class MyScroll {
public:
    MyScroll(DisplayObjectContainer& container, Stage& stage);
    ~MyScroll();
    MyScroll(const MyScroll&) = delete;
    MyScroll& operator=(const MyScroll&) = delete;

    void _start() { startFlg = true; }
    void _stop() { startFlg = false; }
    // One tick of motion and culling, only while started.
    void play_loop();

    // Where the list stands in its travel, 0..1: 1 at its top (container at
    // MAX_Y), 0 at its bottom. A list without travel reports 1 (its top).
    double getNowPercent() const;
    // The same, and the glide stops.
    double getNowPercent_and_stop();
    // Places the container at MIN_Y + DISTANCE * fraction, not limited: a
    // fraction above 1 leaves it beyond its top, from where it springs back.
    void OrderDepth(double fraction);

    // A bar that shows and sets the list's position, moved by dragging over
    // `area` and, when both are given, by the up and down buttons.
    void toUseDepthMeter(MyClickManager& clicks, DisplayObject& bar, DisplayObject& area, DisplayObject* up = nullptr,
                         DisplayObject* down = nullptr);
    // Places the depth meter's bar at the fraction (nothing without a meter).
    void synchroDepth(double fraction);

    // Takes the hit area and depth meter away, zeroes speeds, limits and the
    // culling mark, stops listening and forgets the container.
    void _remove();

    DisplayObjectContainer* container() const { return container_.get(); }
    HitAreaNode* hitAreaNode() const { return hitArea_.get(); }

    bool startFlg = false;
    double MIN_Y = 0;
    double MAX_Y = 0;
    double DISTANCE = 0;
    double VIEW_AREA_MIN_Y = 0;
    double VIEW_AREA_MAX_Y = 0;
    int mouseDownFlg = 0;  // 0 not pressed, 1 pressed, 3 dragging
    double click_Y = 0;
    double def_click_Y = 0;
    double movementY = 0;
    double loopMovementY = 0;
    int zeroFlg = 0;  // 0 none, 1 returning up to MIN_Y, 2 returning down to MAX_Y
    double TargetMementoY = 0;

private:
    void computeLimits();
    void onPress(PointerEvent& e);
    void onMove(PointerEvent& e);
    void onEnd(PointerEvent& e);
    void step();
    void cull();

    std::shared_ptr<DisplayObjectContainer> container_;
    Stage& stage_;
    std::shared_ptr<HitAreaNode> hitArea_;
    std::unique_ptr<DepthMeter> meter_;
    bool masked_ = false;
    int pointerId_ = 0;
    std::vector<DisplayObject*> rows_;
    std::uint64_t rowsVersion_ = 0;
    bool rowsBuilt_ = false;
    Subscription tokens_[4];
    Subscription stageToken_;
};

}  // namespace tnd
