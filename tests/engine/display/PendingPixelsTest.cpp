#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/display/Bitmap.h"
#include "engine/display/BitmapData.h"
#include "engine/display/PendingPixels.h"
#include "engine/display/Stage.h"

namespace tnd {
namespace {

// Pixels that a test hands over when it likes: counts how often they are taken.
class HeldPixels : public PendingPixels {
public:
    HeldPixels(std::vector<uint8_t> rgba, int& takes) : rgba_(std::move(rgba)), takes_(takes) {}
    bool ready() const override { return false; }
    std::vector<uint8_t> take() override {
        ++takes_;
        return std::move(rgba_);
    }

private:
    std::vector<uint8_t> rgba_;
    int& takes_;
};

// A 2 x 1 picture: left pixel opaque red, right one transparent.
std::vector<uint8_t> redAndClear() { return {255, 0, 0, 255, 0, 0, 0, 0}; }

TEST(PendingPixels, SizeAtOnceAndPixelsOnFirstUseOnly) {
    int takes = 0;
    auto picture = std::make_shared<BitmapData>(2, 1, std::make_unique<HeldPixels>(redAndClear(), takes), 2.0);
    EXPECT_EQ(picture->width(), 2);
    EXPECT_DOUBLE_EQ(picture->unitWidth(), 1);
    EXPECT_FALSE(picture->pixelsReady());
    Bitmap bitmap(picture);
    EXPECT_DOUBLE_EQ(bitmap.getBounds(&bitmap).width, 1) << "bounds need no pixels";
    EXPECT_EQ(takes, 0);

    EXPECT_EQ(picture->getPixel32(0, 0), 0xFFFF0000u);
    EXPECT_TRUE(picture->pixelsReady());
    EXPECT_EQ(picture->alphaAt(1, 0), 0);
    EXPECT_EQ(picture->pixels(), redAndClear());
    EXPECT_EQ(takes, 1) << "taken once, then kept";
}

TEST(PendingPixels, HitTestAndChangesTakeThePixelsFirst) {
    int takes = 0;
    auto picture = std::make_shared<BitmapData>(2, 1, std::make_unique<HeldPixels>(redAndClear(), takes));
    Stage stage(640, 960);
    auto bitmap = std::make_shared<Bitmap>(picture);
    stage.addChild(bitmap);
    EXPECT_TRUE(bitmap->hitTestPoint(0.5, 0.5));
    EXPECT_FALSE(bitmap->hitTestPoint(1.5, 0.5));
    EXPECT_EQ(takes, 1);

    int moreTakes = 0;
    BitmapData changed(2, 1, std::make_unique<HeldPixels>(redAndClear(), moreTakes));
    changed.setPixel32(1, 0, 0xFF0000FF);
    EXPECT_EQ(changed.getPixel32(0, 0), 0xFFFF0000u) << "the change lands on the arrived pixels";
    EXPECT_EQ(changed.getPixel32(1, 0), 0xFF0000FFu);
}

TEST(PendingPixels, WrongSizeGivesATransparentPictureOfTheSameSize) {
    int takes = 0;
    BitmapData picture(3, 2, std::make_unique<HeldPixels>(std::vector<uint8_t>(5, 255), takes));
    EXPECT_EQ(picture.pixels().size(), 3u * 2 * 4);
    EXPECT_EQ(picture.getPixel32(2, 1), 0u);
    EXPECT_EQ(picture.width(), 3);
}

}  // namespace
}  // namespace tnd
