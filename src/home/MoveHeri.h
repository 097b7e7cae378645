#pragma once

#include <array>
#include <cstdint>

#include "core/GameConstants.h"
#include "engine/art/ArtClip.h"
#include "engine/display/Point.h"
#include "home/CharaMove.h"

namespace tnd {

// The planet's helicopter (chara_1 of its inner art). Its frame shows how far
// it is built; once it is complete the game scene hands it the six bubble
// spots and it flies from one to another at random, in steps of a 200th of
// the way plus one (100 to 200 ticks a crossing), bobbing as it goes. Until
// then it stands still.
class MoveHeri : public ArtClip {
public:
    static constexpr int32_t kCrossingTicks = 200;
    // A crossing ends this close to its spot.
    static constexpr int32_t kArrived = 10;

    void onArtReady() override;

    // Starts flying between the spots (slots 1..6, in the coordinates of its parent).
    void _get_point(const std::array<Point, game::bubbleSlots>& spots);
    // One tick of flight; nothing while it stands.
    void play_loop();

    int32_t moveflg = 0;
    int32_t move_idou_houkou = 0;  // the spot flown to, 1..6; 0 none
    std::array<Point, game::bubbleSlots> save_get_point{};
    // The target posX, posY, the direction radian, distance and move_ryou.
    CharaMove move;
    int32_t moveCnt = 0;
    int32_t bure = 0;        // the bob, lowering it by bure / 2
    int32_t bure_patan = 0;  // 0 rising, 1 falling

private:
    // Draws a spot; a draw of the current one waits for the next tick.
    void _pos_set();
    void bob();
};

}  // namespace tnd
