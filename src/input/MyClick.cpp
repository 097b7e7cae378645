#include "input/MyClick.h"

#include <algorithm>
#include <cassert>

#include "engine/display/DisplayObject.h"
#include "engine/display/Stage.h"

namespace tnd {

namespace {

const char* typeOf(MyClick::Kind kind) {
    switch (kind) {
        case MyClick::Kind::Down: return MyClick::MY_DOWN;
        case MyClick::Kind::Click: return MyClick::MY_CLICK;
        case MyClick::Kind::Move: return MyClick::MY_MOVE;
        case MyClick::Kind::Out: return MyClick::MY_OUT;
        case MyClick::Kind::Over: return MyClick::MY_OVER;
    }
    return "";
}

}  // namespace

MyClick::MyClick(DisplayObject& node, Stage& stage) : obj_(node.weak_from_this()), address_(&node), stage_(stage) {
    assert(!obj_.expired() && "MyClick: the node must be owned by a std::shared_ptr");
    auto on = [this](void (MyClick::*handler)(PointerEvent&)) {
        return [this, handler](Event& e) { (this->*handler)(static_cast<PointerEvent&>(e)); };
    };
    rawTokens_[0] = node.addEventListener(PointerEvent::DOWN, on(&MyClick::onPress));
    rawTokens_[1] = node.addEventListener(PointerEvent::UP, on(&MyClick::onRelease));
    rawTokens_[2] = node.addEventListener(PointerEvent::ROLL_OUT, on(&MyClick::onLeave));
    rawTokens_[3] = node.addEventListener(PointerEvent::MOVE, on(&MyClick::onMove));
    rawTokens_[4] = node.addEventListener(PointerEvent::ROLL_OVER, on(&MyClick::onEnter));
}

MyClick::~MyClick() = default;

DisplayObject* MyClick::obj() const { return obj_.expired() ? nullptr : address_; }

bool MyClick::isFor(const DisplayObject* node) const { return node == address_ && !obj_.expired(); }

void MyClick::setCallback(Kind kind, Callback callback) {
    std::shared_ptr<DisplayObject> node = obj_.lock();
    if (!node) return;
    Subscription& listener = tokens_[int(kind)];
    listener.reset();
    if (!callback) return;
    listener = node->addEventListener(typeOf(kind), [cb = std::move(callback)](Event& e) {
        if (auto* pe = dynamic_cast<PointerEvent*>(&e)) cb(*pe);
    });
}

bool MyClick::is_down() const {
    DisplayObject* node = obj();
    if (!node || down_flg != 1) return false;
    Point p = stage_.pointerPosition(pointerId_);
    return node->hitTestPoint(p.x, p.y);
}

void MyClick::applyMeido(DisplayObject& node, double b) {
    if (node.alpha() == 0) return;
    b = std::clamp(b, -1.0, 1.0);
    double multiplier = b < 0 ? 1 + b : 1 - b;
    double offset = b < 0 ? 0 : 255 * b;
    ColorTransform ct = node.colorTransform();
    ct.redMultiplier = ct.greenMultiplier = ct.blueMultiplier = multiplier;
    ct.redOffset = ct.greenOffset = ct.blueOffset = offset;
    node.setColorTransform(ct);
}

void MyClick::onPress(PointerEvent& raw) {
    DisplayObject* node = obj();
    if (!node || !clickFlg) return;
    down_flg = 1;
    pointerId_ = raw.pointerId();
    applyMeido(*node, meido);
    if (downEventFlg == 1 && hasCallback(Kind::Down)) send(MY_DOWN, raw);
}

void MyClick::onRelease(PointerEvent& raw) {
    DisplayObject* node = obj();
    if (!node || !ownsPress(raw)) return;
    down_flg = 0;
    if (!hasCallback(Kind::Down) && !hasCallback(Kind::Click)) return;
    applyMeido(*node, defMeido);
    if (hasCallback(Kind::Click) && clickFlg) send(MY_CLICK, raw);
}

void MyClick::onLeave(PointerEvent& raw) {
    DisplayObject* node = obj();
    if (!node || !ownsPress(raw)) return;
    down_flg = 0;
    if (!hasCallback(Kind::Down) && !hasCallback(Kind::Click)) return;
    applyMeido(*node, defMeido);
    if (hasCallback(Kind::Out)) send(MY_OUT, raw);
}

void MyClick::onMove(PointerEvent& raw) {
    if (ownsPress(raw) && hasCallback(Kind::Move)) send(MY_MOVE, raw);
}

void MyClick::onEnter(PointerEvent& raw) {
    if (hasCallback(Kind::Over)) send(MY_OVER, raw);
}

void MyClick::send(const char* type, const PointerEvent& raw) {
    std::shared_ptr<DisplayObject> node = obj_.lock();
    if (!node) return;
    PointerEvent event(type, raw.pointerId(), raw.stageX(), raw.stageY(), raw.localX(), raw.localY(), raw.pressed());
    node->dispatchEvent(event);
}

}  // namespace tnd
