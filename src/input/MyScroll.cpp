/*
 * Pointer handlers and the tick share one state: the handlers move the container and leave a speed
 * in loopMovementY, and play_loop turns that speed into glide or spring-back, then hides rows
 * outside the mask. Limits and view edges are y values in the parent's space, computed once at
 * construction. While mouseDownFlg is non-zero, step leaves the container to the finger, but
 * culling goes on.
 */
#include "input/MyScroll.h"

#include <cmath>
#include <cstdlib>

#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/PointerEvent.h"
#include "engine/display/Stage.h"
#include "input/DepthMeter.h"
#include "input/HitAreaNode.h"

namespace tnd {

namespace {

constexpr double kFriction = 0.92;
constexpr double kStopSpeed = 0.2;
constexpr double kSpringDivisor = 8;
constexpr int kDragThreshold = 10;

}  // namespace

// The container must already be owned by a shared_ptr, because shared_from_this needs one.
MyScroll::MyScroll(DisplayObjectContainer& container, Stage& stage)
    : container_(std::static_pointer_cast<DisplayObjectContainer>(container.shared_from_this())), stage_(stage) {
    hitArea_ = std::make_shared<HitAreaNode>();
    hitArea_->attach(container, container.getBounds(&container), 0);

    // The cast is unchecked, so register only pointer event types through this. The handlers
    // capture this, so the subscriptions must end before the object does.
    auto on = [this](void (MyScroll::*handler)(PointerEvent&)) {
        return [this, handler](Event& e) { (this->*handler)(static_cast<PointerEvent&>(e)); };
    };
    tokens_[0] = container.addEventListener(PointerEvent::DOWN, on(&MyScroll::onPress));
    tokens_[1] = container.addEventListener(PointerEvent::UP, on(&MyScroll::onEnd));
    tokens_[2] = container.addEventListener(PointerEvent::MOVE, on(&MyScroll::onMove));
    tokens_[3] = container.addEventListener(PointerEvent::ROLL_OUT, on(&MyScroll::onEnd));
    stageToken_ = stage.addEventListener(PointerEvent::LEAVE_STAGE, on(&MyScroll::onEnd));
    computeLimits();
}

MyScroll::~MyScroll() { _remove(); }

// overH and underH are how far the content reaches above and below the container's origin. With y0
// 100, content from 100 to 700 and a mask from 100 to 400, they are 0 and 600, so MIN_Y is -200,
// MAX_Y is 100 and DISTANCE is 300.
void MyScroll::computeLimits() {
    const double y0 = container_->y();
    const Rect bounds = container_->getBounds(container_->parent());
    const double overH = std::abs(bounds.top() - y0);
    const double underH = std::abs(bounds.bottom() - y0);
    MIN_Y = y0 - underH;
    MAX_Y = y0 + overH;
    if (DisplayObject* mask = container_->mask()) {
        const Rect view = mask->getBounds(mask->parent());
        masked_ = true;
        VIEW_AREA_MIN_Y = view.top();
        VIEW_AREA_MAX_Y = view.bottom();
        MIN_Y = VIEW_AREA_MAX_Y - underH;
        MAX_Y = VIEW_AREA_MIN_Y + overH;
    }
    // Content shorter than the view would cross the limits, so both collapse onto the start
    // position and the list has no travel.
    if (MAX_Y < MIN_Y) MIN_Y = MAX_Y = y0;
    DISTANCE = MAX_Y - MIN_Y;
}

void MyScroll::onPress(PointerEvent& e) {
    if (mouseDownFlg == 1) return;
    // Touching the list cancels any glide or spring-back under way.
    zeroFlg = 0;
    movementY = 0;
    loopMovementY = 0;
    click_Y = def_click_Y = e.stageY();
    pointerId_ = e.pointerId();
    mouseDownFlg = 1;
}

void MyScroll::onMove(PointerEvent& e) {
    if (mouseDownFlg == 0 || e.pointerId() != pointerId_) return;
    const double pointerY = e.stageY();
    if (mouseDownFlg == 1) {
        // Truncation means 10.9 units still count as 10, so a drag starts at 11. click_Y keeps the
        // press position until then, so the first move covers the whole distance.
        const int travelled = int(std::trunc(def_click_Y - pointerY));
        if (std::abs(travelled) <= kDragThreshold) return;
        mouseDownFlg = 3;
    }
    movementY = click_Y - pointerY;
    container_->setY(container_->y() - movementY);
    click_Y = def_click_Y = pointerY;
    // A pointer going from 300 to 280 gives movementY 20, moves the container up by 20 and leaves
    // -20 as the release speed.
    if (zeroFlg == 0) loopMovementY = -movementY;
}

void MyScroll::onEnd(PointerEvent& e) {
    if (e.pointerId() == pointerId_) mouseDownFlg = 0;
}

void MyScroll::play_loop() {
    if (!startFlg || !container_) return;
    step();
    cull();
}

void MyScroll::step() {
    if (mouseDownFlg != 0) return;
    double y = container_->y();
    if (zeroFlg == 0) {
        // Aimed once the list is outside its limits: 80 units below MIN_Y gives a speed of 10,
        // which friction makes 9.2 in the same tick.
        if (y < MIN_Y) {
            loopMovementY = (MIN_Y - y) / kSpringDivisor;
            zeroFlg = 1;
        } else if (y > MAX_Y) {
            loopMovementY = (MAX_Y - y) / kSpringDivisor;
            zeroFlg = 2;
        }
    }
    if (loopMovementY == 0) return;
    // The truncated last drag step: under one unit means the list was not
    // flicked, so a spring-back is re-aimed every tick.
    const std::int32_t lastStep = std::abs(std::int32_t(movementY));
    loopMovementY *= kFriction;
    if (lastStep < 0.5) {
        movementY = 0;
        // Clearing the mark lets the next tick compute the speed again from the remaining gap.
        zeroFlg = 0;
    }
    if (loopMovementY > -kStopSpeed && loopMovementY < kStopSpeed) {
        loopMovementY = 0;
        zeroFlg = 0;
    }
    y += loopMovementY;
    container_->setY(y);
    // A return that kept its mark after a flick has enough speed to overshoot, so it is landed
    // exactly on the limit.
    if (zeroFlg == 2 && container_->y() <= MAX_Y) {
        container_->setY(MAX_Y);
        loopMovementY = 0;
        zeroFlg = 0;
    } else if (zeroFlg == 1 && container_->y() >= MIN_Y) {
        container_->setY(MIN_Y);
        loopMovementY = 0;
        zeroFlg = 0;
    }
}

void MyScroll::cull() {
    if (!masked_) return;
    const double y = container_->y();
    // A resting list skips the walk over its rows.
    if (y == TargetMementoY) return;
    TargetMementoY = y;
    // Rebuilt on any change of the child list, so no row pointer outlives its row.
    if (!rowsBuilt_ || rowsVersion_ != container_->childListVersion()) {
        rows_.clear();
        // The hit area is left out so that culling cannot hide it.
        for (const auto& child : container_->children())
            if (child.get() != hitArea_.get()) rows_.push_back(child.get());
        rowsVersion_ = container_->childListVersion();
        rowsBuilt_ = true;
    }
    for (DisplayObject* row : rows_) {
        // Adding the container's y brings the row into the space of the view edges. With a view
        // from 100 to 400 and a height of 50, a row is hidden when r is below 50 or above 450.
        const double r = row->y() + y;
        const double h = row->height();
        row->setVisible(!(r + h < VIEW_AREA_MIN_Y) && !(r - h > VIEW_AREA_MAX_Y));
    }
}

double MyScroll::getNowPercent() const {
    if (!container_ || DISTANCE <= 0) return 1;
    const double p = (container_->y() - MIN_Y) / DISTANCE;
    // Dragging can take the container past its limits, hence the clamp.
    return p < 0 ? 0 : p > 1 ? 1 : p;
}

double MyScroll::getNowPercent_and_stop() {
    loopMovementY = 0;
    return getNowPercent();
}

void MyScroll::OrderDepth(double fraction) {
    if (!container_) return;
    container_->setY(MIN_Y + DISTANCE * fraction);
}

void MyScroll::toUseDepthMeter(MyClickManager& clicks, DisplayObject& bar, DisplayObject& area, DisplayObject* up,
                               DisplayObject* down) {
    // Destroys the old meter before the new one is built; the assignment alone would build the new
    // one first.
    meter_.reset();
    if (!container_) return;
    meter_ = std::make_unique<DepthMeter>(*this, clicks, bar, area, up, down);
}

void MyScroll::synchroDepth(double fraction) {
    if (meter_) meter_->synchroDepth(fraction);
}

// Also run by the destructor, so it must tolerate a second call.
void MyScroll::_remove() {
    meter_.reset();
    if (hitArea_) hitArea_->detach();
    hitArea_.reset();
    for (Subscription& t : tokens_) t.reset();
    stageToken_.reset();
    container_.reset();
    movementY = loopMovementY = 0;
    MIN_Y = MAX_Y = DISTANCE = 0;
    TargetMementoY = 0;
    mouseDownFlg = zeroFlg = 0;
    rows_.clear();
    rowsBuilt_ = false;
}

}  // namespace tnd
