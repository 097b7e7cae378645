#pragma once

#include <cmath>
#include <cstdint>

#include "engine/display/DisplayObject.h"

namespace tnd {

// The whole number the walkers and the helicopter draw from a uniform r in
// [0, 1): r × (b − a + 1) + a, truncated toward zero. The arguments may come
// in either order, and truncation toward zero makes the ends and 0 unlike the
// other values: (−51, 51) gives −50 to 51 with 0 twice as likely, and
// (−118, −141) gives −139 to −118.
inline int32_t charaRandom(int32_t a, int32_t b, double r) {
    return static_cast<int32_t>(r * (static_cast<double>(b) - a + 1) + a);
}

// A walk of a walker or the helicopter to its target (posX, posY): the node
// is put at the target plus the distance left, in the direction `radian`
// from the target, and the distance shrinks by a fixed step each tick, so a
// walk takes about the same number of ticks whatever its length.
struct CharaMove {
    int32_t posX = 0;
    int32_t posY = 0;
    double radian = 0;
    int32_t distance = 0;
    int32_t move_ryou = 0;

    // Aims at (x, y) from where `node` stands, to arrive in about `ticks` ticks.
    void aim(const DisplayObject& node, int32_t x, int32_t y, int32_t ticks) {
        posX = x;
        posY = y;
        const double dx = node.x() - posX;
        const double dy = node.y() - posY;
        radian = std::atan2(dy, dx);
        distance = static_cast<int32_t>(std::sqrt(dx * dx + dy * dy));
        move_ryou = distance / ticks + 1;
    }

    // One step: places the node (`lower` units below the line), then shortens
    // the distance, to 0 once less than a step is left.
    void step(DisplayObject& node, double lower = 0) {
        node.setX(posX + distance * std::cos(radian));
        node.setY(posY + distance * std::sin(radian) + lower);
        if (distance < move_ryou) {
            distance = 0;
            return;
        }
        distance -= move_ryou;
    }
};

}  // namespace tnd
