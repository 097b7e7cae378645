#pragma once

#include <cstdint>

#include "engine/art/ArtClip.h"

namespace tnd {

class TextField;

// The speech bubble over a bought planet on the map: the planet's bonus
// icon and description. It grows out of the tapped planet and settles above
// it (kept inside the stage horizontally), and shrinks back into the planet
// when closed. One planet at a time; tapping the same planet again closes it.
class KaihouZumi : public ArtClip {
public:
    static constexpr double kSettle = 0.6;  // the distance left after each tick
    static constexpr double kGrow = 0.12;   // scale change per tick

    void onArtReady() override;

    // Opens over planet frame `waku` (planet p), or closes when it shows p already.
    void target_set(const DisplayObject& waku, int32_t p);
    // Starts closing.
    void _del();
    // One tick of the opening or closing.
    void _play_loop();

    // 0 closed, 1 opening, 2 shown, 3 closing.
    int32_t state = 0;
    int32_t now_no = 0;  // the planet shown, 0 none
    int32_t half_width = 0;
    double startX = 0, startY = 0;
    double targetX = 0, targetY = 0;
    double angle = 0;
    int32_t distance = 0;
    DisplayObject* waku = nullptr;
    DisplayObjectContainer* shosai = nullptr;
    MovieClip* kouka1 = nullptr;
    MovieClip* kouka2 = nullptr;
    TextField* setsumei = nullptr;

private:
    void showParts(bool shown);
};

}  // namespace tnd
