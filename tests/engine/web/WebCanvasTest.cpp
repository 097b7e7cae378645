#include <gtest/gtest.h>

#include "engine/web/WebCanvas.h"

namespace tnd {
namespace {

TEST(WebCanvasTest, FillsBlendAndKeepToTheirClip) {
    WebCanvas canvas(10, 10);
    canvas.pushClip({2, 2, 4, 4});
    canvas.pushClip({4, 0, 10, 10});  // cut to the outer clip: x 4..5, y 2..5
    canvas.fillRect({0, 0, 10, 10}, 0xFF0000FF);
    EXPECT_EQ(canvas.pixel(4, 2), 0xFF0000FFu);
    EXPECT_EQ(canvas.pixel(5, 5), 0xFF0000FFu);
    EXPECT_EQ(canvas.pixel(3, 3), 0xFFFFFFFFu);
    EXPECT_EQ(canvas.pixel(6, 3), 0xFFFFFFFFu);
    canvas.popClip();
    canvas.popClip();
    canvas.popClip();  // one too many is harmless
    // Half-transparent black over white gives grey.
    canvas.fillRect({0, 9, 10, 1}, 0x80000000);
    EXPECT_NEAR(static_cast<int>(canvas.pixel(0, 9) & 0xFF), 127, 1);
    EXPECT_EQ(canvas.pixel(-1, 0), 0u);
    EXPECT_EQ(canvas.pixel(10, 0), 0u);
}

TEST(WebCanvasTest, AScaleDrawsEveryPagePixelLarger) {
    WebCanvas canvas(10, 5, 2);
    EXPECT_EQ(canvas.width(), 20);
    EXPECT_EQ(canvas.height(), 10);
    canvas.fillRect({1, 1, 2, 2}, 0xFF00FF00);
    EXPECT_EQ(canvas.pixel(2, 2), 0xFF00FF00u);
    EXPECT_EQ(canvas.pixel(5, 5), 0xFF00FF00u);
    EXPECT_EQ(canvas.pixel(6, 6), 0xFFFFFFFFu);
    EXPECT_EQ(WebCanvas(10, 5, 100).scale(), 4);
    EXPECT_EQ(WebCanvas(10, 5, -1).scale(), 1);
}

TEST(WebCanvasTest, AnEnlargedPictureHasNoDarkFringe) {
    // One opaque red pixel beside a transparent black one, drawn four times larger.
    const std::uint8_t picture[8] = {255, 0, 0, 255, 0, 0, 0, 0};
    WebCanvas canvas(8, 4);
    canvas.drawPicture(picture, 2, 1, {0, 0, 8, 4});
    for (int x = 0; x < 8; ++x) {
        const std::uint32_t p = canvas.pixel(x, 1);
        const int red = (p >> 16) & 0xFF, green = (p >> 8) & 0xFF;
        // Red mixed with the white page only: red stays full, green and blue fall together.
        EXPECT_EQ(red, 255) << x;
        EXPECT_EQ(green, static_cast<int>(p & 0xFF)) << x;
    }
    EXPECT_EQ(canvas.pixel(0, 0), 0xFFFF0000u);
    EXPECT_EQ(canvas.pixel(7, 0), 0xFFFFFFFFu);
}

}  // namespace
}  // namespace tnd
