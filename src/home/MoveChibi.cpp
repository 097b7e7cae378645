#include "home/MoveChibi.h"

#include <cmath>

#include "engine/art/ArtParts.h"
#include "engine/system/Random.h"
#include "shell/Main.h"

namespace tnd {

namespace {

constexpr double kDegrees = 180 / M_PI;

}  // namespace

void MoveChibi::onArtReady() {
    shadow = &findPart(*this, "shadow");
    setMouseEnabled(false);
    setMouseChildren(false);
}

void MoveChibi::_set(int32_t no, int32_t cx, int32_t cy, int32_t r) {
    centerX = cx;
    centerY = cy;
    _myNo = no;
    top_posY = cy - 2 * r;
    moveCnt = 0;
    move.distance = 0;
    face(no == 1 ? 1 : -1);
    shadowRotation();
}

void MoveChibi::face(int32_t muki) {
    mukiFlg = muki;
    setScaleX(muki);
    shadow->setScaleX(muki);
}

// The shadow is mirrored with the walker, so in the walker's mirrored frame
// the same turn is the opposite one.
void MoveChibi::shadowRotation() {
    const double toWalker = std::atan2(y() - top_posY, x() - centerX) * kDegrees;
    shadow->setRotation(mukiFlg * (toWalker - rotation()));
}

void MoveChibi::_pos_set() {
    Random& random = Main::getInstance()->platform.random;
    const int32_t toY = charaRandom(-118, -141, random.next());
    const int32_t toX = charaRandom(-51, 51, random.next());
    face(toX < x() ? -1 : 1);
    move.aim(*this, toX, toY, kWalkTicks);
    moveCnt = 0;
    shadowRotation();
}

void MoveChibi::_play_loop() {
    if (move.distance > 0) {
        // Upright on the curved surface: its feet towards the planet's centre.
        setRotation(std::atan2(y() - centerY, x() - centerX) * kDegrees - 270);
        shadowRotation();
        move.step(*this);
        return;
    }
    ++moveCnt;
    if (moveCnt > kRestTicks) _pos_set();
}

}  // namespace tnd
