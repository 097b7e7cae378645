#include "engine/render/StageFit.h"

#include <algorithm>
#include <cmath>

namespace tnd {

StageFit StageFit::compute(int pixelWidth, int pixelHeight) {
    StageFit fit;
    fit.pixelWidth_ = std::max(pixelWidth, 1);
    fit.pixelHeight_ = std::max(pixelHeight, 1);
    fit.scale_ = std::min(double(fit.pixelWidth_) / kStageWidth, double(fit.pixelHeight_) / kStageHeight);
    fit.offsetX_ = (fit.pixelWidth_ - kStageWidth * fit.scale_) / 2.0;
    fit.offsetY_ = (fit.pixelHeight_ - kStageHeight * fit.scale_) / 2.0;
    return fit;
}

void StageFit::defaultWindowSize(int visibleWidth, int visibleHeight, int usableWidth, int usableHeight,
                                 int& windowWidth, int& windowHeight) {
    visibleWidth = std::max(visibleWidth, 1);
    visibleHeight = std::max(visibleHeight, 1);
    double scale = 1.0;
    if (visibleWidth > usableWidth || visibleHeight > usableHeight) scale = 0.75;
    if (visibleWidth * scale > usableWidth || visibleHeight * scale > usableHeight) {
        scale = std::min(double(usableWidth) / visibleWidth, double(usableHeight) / visibleHeight);
    }
    windowWidth = std::max(1, int(std::lround(visibleWidth * scale)));
    windowHeight = std::max(1, int(std::lround(visibleHeight * scale)));
}

}  // namespace tnd
