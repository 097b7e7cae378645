#pragma once

#include <memory>
#include <optional>

namespace tnd {

class DisplayObject;
class MyClickManager;
class MyScroll;
class PointerEvent;

// A scroll view's position bar: a bar that travels along an event area (its
// height shortened by half the bar's height at each end), with optional up
// and down buttons. Dragging over the area places the bar at the pointer and
// the list at the matching fraction, the bar's top end being the list's top;
// the buttons move the list by 5 % of its travel. Its nodes are registered
// with the pointer input manager for as long as the meter exists.
class DepthMeter {
public:
    static constexpr double kButtonStep = 0.05;

    DepthMeter(MyScroll& scroll, MyClickManager& clicks, DisplayObject& bar, DisplayObject& area, DisplayObject* up,
               DisplayObject* down);
    ~DepthMeter();
    DepthMeter(const DepthMeter&) = delete;
    DepthMeter& operator=(const DepthMeter&) = delete;

    // Places the bar at the fraction (1: top end), limited to its travel;
    // the same fraction as last time does nothing.
    void synchroDepth(double fraction);

private:
    void onAreaMove(PointerEvent& e);
    void step(double delta);
    double limited(double barY) const;

    MyScroll& scroll_;
    MyClickManager& clicks_;
    std::weak_ptr<DisplayObject> bar_;
    // The nodes registered with the pointer input manager.
    std::weak_ptr<DisplayObject> registered_[3];
    double minY_ = 0;
    double maxY_ = 0;
    std::optional<double> lastFraction_;
};

}  // namespace tnd
