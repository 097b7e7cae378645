#pragma once

#include <memory>

namespace tnd {

class DisplayObjectContainer;
class Shape;

// The placeholder boxes that stand for the device's ad views where there
// are none (the desktop, and the phone profiles' desktop native side): top
// and bottom banners 640 x 100 and the rectangle, filled with 0xCCFF00, and
// an interstitial box 640 x 960 in 0xA0522D that never shows. They live in
// the root's banners layer, over the scenes and under the loading cover;
// the rectangle moves into the layer of the node it is shown for (the
// interstitial's own layer for its 600 rectangle). No box takes a press.
class AdBoxes {
public:
    static constexpr unsigned kBannerColor = 0xCCFF00;
    static constexpr unsigned kInterstitialColor = 0xA0522D;
    static constexpr double kBannerWidth = 640;
    static constexpr double kBannerHeight = 100;
    static constexpr double kBottomY = 860;

    explicit AdBoxes(DisplayObjectContainer& bannersLayer);
    ~AdBoxes();
    AdBoxes(const AdBoxes&) = delete;
    AdBoxes& operator=(const AdBoxes&) = delete;

    void showBottom(bool on);
    // The rectangle at (x, y), width wide and width / 1.2 high.
    void showRectangle(double x, double y, double width);
    void hideRectangle();
    // Where the rectangle shows from now on.
    void setRectangleLayer(DisplayObjectContainer& layer);

    DisplayObjectContainer& bannersLayer() const { return banners_; }
    Shape& bottom() const { return *bottom_; }
    Shape& rectangle() const { return *rectangle_; }

private:
    DisplayObjectContainer& banners_;
    DisplayObjectContainer* rectangleLayer_;
    std::shared_ptr<Shape> top_;
    std::shared_ptr<Shape> bottom_;
    std::shared_ptr<Shape> rectangle_;
    std::shared_ptr<Shape> interstitial_;
};

}  // namespace tnd
