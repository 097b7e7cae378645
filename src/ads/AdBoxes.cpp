#include "ads/AdBoxes.h"

#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Shape.h"
#include "shell/Main.h"

namespace tnd {

namespace {

std::shared_ptr<Shape> box(DisplayObjectContainer& layer, double w, double h, unsigned color) {
    auto shape = std::make_shared<Shape>();
    shape->fillRect(0, 0, w, h, color);
    shape->setVisible(false);
    shape->setMouseEnabled(false);
    layer.addChild(shape);
    return shape;
}

}  // namespace

AdBoxes::AdBoxes(DisplayObjectContainer& bannersLayer) : banners_(bannersLayer), rectangleLayer_(&bannersLayer) {
    // A shape passes its hit to the container above it: the layer itself
    // must take none, so presses on a box reach the scene below.
    banners_.setMouseEnabled(false);
    banners_.setMouseChildren(false);
    top_ = box(banners_, kBannerWidth, kBannerHeight, kBannerColor);
    bottom_ = box(banners_, kBannerWidth, kBannerHeight, kBannerColor);
    // The footer keeps to the bottom edge of a tall screen, under the bottom
    // bar, which moves down by half the extra height.
    double shift = 0;
    if (Main* main = Main::getInstance()) shift = (main->displayHeight - Main::stageHeight) / 2.0;
    bottom_->setY(kBottomY + shift);
    rectangle_ = box(banners_, 600, 500, kBannerColor);
    interstitial_ = box(banners_, 640, 960, kInterstitialColor);
}

AdBoxes::~AdBoxes() {
    for (const std::shared_ptr<Shape>& shape : {top_, bottom_, rectangle_, interstitial_})
        if (shape->parent()) shape->parent()->removeChild(shape.get());
}

void AdBoxes::showBottom(bool on) { bottom_->setVisible(on); }

void AdBoxes::showRectangle(double x, double y, double width) {
    rectangle_->clear();
    rectangle_->fillRect(0, 0, width, width / 1.2, kBannerColor);
    rectangle_->setX(x);
    rectangle_->setY(y);
    rectangle_->setVisible(true);
    // Over everything else of its layer.
    rectangleLayer_->addChild(rectangle_);
}

void AdBoxes::hideRectangle() { rectangle_->setVisible(false); }

void AdBoxes::setRectangleLayer(DisplayObjectContainer& layer) {
    rectangleLayer_ = &layer;
    if (rectangle_->parent() != &layer) layer.addChild(rectangle_);
}

}  // namespace tnd
