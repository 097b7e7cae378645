#pragma once

#include <cstdint>

#include "engine/art/ArtClip.h"

namespace tnd {

// One of the six bubbles of the home screen. Sent out from the tree (_set),
// it drifts towards its spot, slowing down (2 % of the way left each tick),
// and can be burst once 13 of its ticks have run. Frames 1..3 are the gem,
// auto and gold looks, frame 4 the burst; each frame holds one inner clip
// (_in1.._in4). A burst bubble is free at once; it hides itself when its
// burst clip ends, so a spent bubble never takes a press.
class PresentBaburu : public ArtClip {
public:
    static constexpr int32_t kBurstFrame = 4;
    // Ticks after which the bubble can be burst (it is tappable from the 13th).
    static constexpr int32_t kUntappableTicks = 12;

    void onArtReady() override;
    // Shows the bubble of `kind` (1 gem, 2 auto, 3 gold) where it stands and
    // sends it towards (x, y).
    void _set(double x, double y, int32_t kind);
    // Bursts it where it stands; the slot is free at once.
    void _tap();
    // One tick of the flight.
    void play_loop();

    int32_t moveFlg = 0;       // 1 out on the screen, 0 free
    int32_t item_no = 0;       // its kind while out
    int32_t gotoFlg = 1;       // 1 not tappable
    int32_t myHeightThree = 0; // 30 % of its height
    int32_t cnt = 0;           // ticks since it was sent out
    int32_t targetX = 0;
    int32_t targetY = 0;
    double radian = 0;         // direction from the target to where it started
    double distance = 0;

private:
    MovieClip* inner_[kBurstFrame + 1] = {};  // slots 1..4
};

}  // namespace tnd
