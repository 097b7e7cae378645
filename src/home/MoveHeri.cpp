/*
 * Flies the clip between the spots handed to _get_point, driven by one play_loop call per tick. A
 * zeroed distance stands for arrival, so the first tick after _get_point draws a target, and later
 * ticks step towards it with the bob as an offset.
 */
#include "home/MoveHeri.h"

#include "engine/system/Random.h"
#include "shell/Main.h"

namespace tnd {

namespace {

// The bob turns back once above the top or below the middle of its swing.
constexpr int32_t kBobTurn = 5;

}  // namespace

void MoveHeri::onArtReady() {
    stop();
    setMouseEnabled(false);
    setMouseChildren(false);
}

void MoveHeri::_get_point(const std::array<Point, game::bubbleSlots>& spots) {
    save_get_point = spots;
    moveflg = 1;
    move.distance = 0;
    move_idou_houkou = 0;
    move.radian = 0;
    move.move_ryou = 0;
    moveCnt = 0;
}

// bure climbs from 0 to 6 and then swings between 4 and 6, so the offset play_loop passes on
// settles at 2 to 3.
void MoveHeri::bob() {
    if (bure_patan == 0) {
        ++bure;
        if (bure > kBobTurn) bure_patan = 1;
        return;
    }
    --bure;
    if (bure < kBobTurn) bure_patan = 0;
}

void MoveHeri::play_loop() {
    if (moveflg != 1) return;
    if (move.distance <= kArrived) {
        moveCnt = 0;
        _pos_set();
        return;
    }
    if (moveCnt % 2 == 0) bob();
    ++moveCnt;
    move.step(*this, bure / 2.0);
}

void MoveHeri::_pos_set() {
    const int32_t spot = charaRandom(1, game::max_baburu, Main::getInstance()->platform.random.next());
    if (spot == move_idou_houkou) return;
    move_idou_houkou = spot;
    const Point& to = save_get_point[static_cast<size_t>(spot)];
    move.aim(*this, static_cast<int32_t>(to.x), static_cast<int32_t>(to.y), kCrossingTicks);
    moveCnt = 0;
}

}  // namespace tnd
