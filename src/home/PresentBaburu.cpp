#include "home/PresentBaburu.h"

#include <cmath>
#include <string>

#include "engine/art/ArtParts.h"

namespace tnd {

namespace {

constexpr double kSlowDown = 0.98;

}  // namespace

void PresentBaburu::onArtReady() {
    for (int32_t i = 1; i <= kBurstFrame; ++i) inner_[i] = requirePart<MovieClip>(*this, "_in" + std::to_string(i));
    MovieClip* burst = inner_[kBurstFrame];
    burst->addFrameScript(burst->totalFrames(), [this] {
        inner_[kBurstFrame]->stop();
        setVisible(false);
    });
    // Measured on the gem look's picture at rest (the inner clip starts small, popping in).
    const DisplayObject& body = findPart(*this, "_in1.body");
    myHeightThree = static_cast<int32_t>(body.height() / body.scaleY() * 0.3);
    gotoAndStop(1);
    setVisible(false);
    setMouseChildren(false);
}

void PresentBaburu::_set(double x, double y, int32_t kind) {
    if (kind < 1 || kind >= kBurstFrame) return;
    setVisible(true);
    setMouseChildren(true);
    targetX = static_cast<int32_t>(x);
    targetY = static_cast<int32_t>(y);
    radian = std::atan2(this->y() - targetY, this->x() - targetX);
    distance = std::hypot(this->x() - targetX, this->y() - targetY);
    // A burst still running from this slot's last bubble must not hide the new one when it ends.
    inner_[kBurstFrame]->stop();
    gotoAndStop(kind);
    inner_[kind]->gotoAndPlay(1);
    moveFlg = 1;
    item_no = kind;
    gotoFlg = 1;
    cnt = 0;
}

void PresentBaburu::_tap() {
    gotoAndStop(kBurstFrame);
    inner_[kBurstFrame]->gotoAndPlay(2);
    setMouseChildren(false);
    moveFlg = 0;
    item_no = 0;
    gotoFlg = 1;
}

void PresentBaburu::play_loop() {
    if (moveFlg != 1) return;
    distance *= kSlowDown;
    if (distance > 0) {
        setX(targetX + distance * std::cos(radian));
        setY(targetY + distance * std::sin(radian));
    }
    ++cnt;
    if (cnt > kUntappableTicks) gotoFlg = 0;
}

}  // namespace tnd
