#include "shell/VisibleArea.h"

#include <algorithm>

namespace tnd {

namespace {
constexpr int32_t kMaxDisplayHeight = 1160;
}

VisibleArea computeVisibleArea(int32_t screenWidth, int32_t screenHeight, bool windows) {
    VisibleArea area;
    if (windows || screenWidth <= 0 || screenHeight <= 0) return area;
    const double x = screenWidth;
    const double y = screenHeight;
    const double ratio = y / x;
    const double stageRatio = 960.0 / 640.0;
    if (ratio != stageRatio) {
        if (ratio < stageRatio)
            area.width = static_cast<int32_t>(x / y * 960);
        else
            area.height = static_cast<int32_t>(y / x * 640);
    }
    area.height = std::min(area.height, kMaxDisplayHeight);
    return area;
}

}  // namespace tnd
