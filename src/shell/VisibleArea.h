#pragma once

#include <cstdint>

namespace tnd {

// The part of the stage the screen shows, in stage units: 640 x 960 widened
// or heightened to the screen's aspect ratio (height capped at 1160), centred
// on the stage.
struct VisibleArea {
    int32_t width = 640;
    int32_t height = 960;
};

// From the screen resolution in pixels. The desktop ("Windows") build always
// shows the fixed 640 x 960 area.
VisibleArea computeVisibleArea(int32_t screenWidth, int32_t screenHeight, bool windows);

}  // namespace tnd
