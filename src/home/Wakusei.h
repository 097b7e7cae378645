#pragma once

#include <cstdint>

#include "engine/art/ArtClip.h"

namespace tnd {

class FlyJewel;
class Taptree;

// The planet of the game screen with the world tree on it. It takes every
// press on its invisible area `toumei` as a press of the whole planet (its
// children take none), which the game scene turns into a tap. It also carries
// the jewel lights (fly_houseki): the game scene switches each jewel's light
// group on when the jewel is unlocked and off while it is locked. Its inner
// art _in holds the planet body hoshi and the characters chara_1..chara_5.
class Wakusei : public ArtClip {
public:
    void onArtReady() override;

    // The light group of jewel no on (unlocked) or off (locked).
    void _set(int32_t no);
    void _mikaihou_set(int32_t no);
    // One tick of the jewel lights.
    void play_loop();
    void _delete();

    Taptree* tree = nullptr;
    FlyJewel* fly_houseki = nullptr;
    DisplayObjectContainer* _in = nullptr;
};

}  // namespace tnd
