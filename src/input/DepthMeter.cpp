#include "input/DepthMeter.h"

#include <algorithm>

#include "engine/display/DisplayObjectContainer.h"
#include "input/MyClickManager.h"
#include "input/MyScroll.h"

namespace tnd {

DepthMeter::DepthMeter(MyScroll& scroll, MyClickManager& clicks, DisplayObject& bar, DisplayObject& area,
                       DisplayObject* up, DisplayObject* down)
    : scroll_(scroll), clicks_(clicks), bar_(bar.weak_from_this()) {
    const Rect travel = area.getBounds(area.parent());
    const double half = bar.height() / 2;
    minY_ = travel.top() + half;
    maxY_ = std::max(minY_, travel.bottom() - half);

    bar.setMouseEnabled(false);
    if (bar.kind() == DisplayObject::Kind::Container) static_cast<DisplayObjectContainer&>(bar).setMouseChildren(false);
    registered_[0] = area.weak_from_this();
    clicks_.addEventListenerMove(&area, [this](PointerEvent& e) { onAreaMove(e); });
    if (!up || !down) return;
    registered_[1] = up->weak_from_this();
    registered_[2] = down->weak_from_this();
    clicks_.addEventListener(up, [this](PointerEvent&) { step(kButtonStep); });
    clicks_.addEventListener(down, [this](PointerEvent&) { step(-kButtonStep); });
}

DepthMeter::~DepthMeter() {
    for (const auto& weak : registered_)
        if (std::shared_ptr<DisplayObject> node = weak.lock()) clicks_.removeEventListener(node.get());
}

double DepthMeter::limited(double barY) const { return std::clamp(barY, minY_, maxY_); }

void DepthMeter::onAreaMove(PointerEvent& e) {
    std::shared_ptr<DisplayObject> bar = bar_.lock();
    if (!bar) return;
    bar->setY(limited(e.stageY()));
    const double travel = maxY_ - minY_;
    scroll_.OrderDepth(travel > 0 ? (maxY_ - bar->y()) / travel : 1);
}

void DepthMeter::step(double delta) {
    scroll_.OrderDepth(std::clamp(scroll_.getNowPercent() + delta, 0.0, 1.0));
}

void DepthMeter::synchroDepth(double fraction) {
    if (lastFraction_ == fraction) return;
    lastFraction_ = fraction;
    if (std::shared_ptr<DisplayObject> bar = bar_.lock()) bar->setY(limited(maxY_ - fraction * (maxY_ - minY_)));
}

}  // namespace tnd
