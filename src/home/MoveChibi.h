#pragma once

#include <cstdint>

#include "engine/art/ArtClip.h"
#include "home/CharaMove.h"

namespace tnd {

// One of the two small inhabitants walking about on top of the planet
// (chara_4 and chara_5 of its inner art). It rests 97 ticks, then walks to a
// random spot near the top of the planet in about 96 ticks, standing upright
// on the curved surface; its child `shadow` points away from a light point
// above the planet.
class MoveChibi : public ArtClip {
public:
    static constexpr int32_t kWalkTicks = 96;
    static constexpr int32_t kRestTicks = 96;

    void onArtReady() override;

    // Walker `no` (1 or 2) around the planet body centred at (cx, cy) with radius r.
    void _set(int32_t no, int32_t cx, int32_t cy, int32_t r);
    // One tick: a step of the walk, or a tick of rest.
    void _play_loop();

    int32_t centerX = 0;
    int32_t centerY = 0;
    int32_t top_posY = 0;
    int32_t mukiFlg = 1;  // horizontal scale: 1 unmirrored, −1 mirrored
    int32_t _myNo = 0;
    // The target posX, posY, the direction radian, distance and move_ryou.
    CharaMove move;
    int32_t moveCnt = 0;
    DisplayObject* shadow = nullptr;

private:
    // A new target and the walk towards it.
    void _pos_set();
    void face(int32_t muki);
    void shadowRotation();
};

}  // namespace tnd
