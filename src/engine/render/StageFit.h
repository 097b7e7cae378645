#pragma once

namespace tnd {

// Where the 640 x 960 stage box lies in a window or target of some pixel
// size: scaled uniformly so that the whole box fits, centred, with the extra
// area along the longer axis left visible (not letterboxed). Stage (0, 0)
// stays the top-left of the box; the visible area extends to negative
// stage coordinates on the side that has room to spare.
class StageFit {
public:
    static constexpr int kStageWidth = 640;
    static constexpr int kStageHeight = 960;

    // A fit for a target of pixelWidth x pixelHeight (sizes below 1 count as 1).
    static StageFit compute(int pixelWidth, int pixelHeight);

    // The window size to open for a visible area of visibleWidth x
    // visibleHeight stage units on a screen whose usable area is
    // usableWidth x usableHeight pixels: 1:1 when it fits, else 3/4 size
    // (480 x 720 for 640 x 960), else whatever scale fits.
    static void defaultWindowSize(int visibleWidth, int visibleHeight, int usableWidth, int usableHeight,
                                  int& windowWidth, int& windowHeight);

    double scale() const { return scale_; }
    // Pixel position of stage (0, 0).
    double offsetX() const { return offsetX_; }
    double offsetY() const { return offsetY_; }
    int pixelWidth() const { return pixelWidth_; }
    int pixelHeight() const { return pixelHeight_; }

    // The visible area in stage units: left and top are 0 or negative.
    double visibleLeft() const { return -offsetX_ / scale_; }
    double visibleTop() const { return -offsetY_ / scale_; }
    double visibleWidth() const { return pixelWidth_ / scale_; }
    double visibleHeight() const { return pixelHeight_ / scale_; }

    double toStageX(double pixelX) const { return (pixelX - offsetX_) / scale_; }
    double toStageY(double pixelY) const { return (pixelY - offsetY_) / scale_; }
    double toPixelX(double stageX) const { return offsetX_ + stageX * scale_; }
    double toPixelY(double stageY) const { return offsetY_ + stageY * scale_; }

private:
    double scale_ = 1.0;
    double offsetX_ = 0.0;
    double offsetY_ = 0.0;
    int pixelWidth_ = kStageWidth;
    int pixelHeight_ = kStageHeight;
};

}  // namespace tnd
