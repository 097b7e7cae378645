#include "engine/render/StageFit.h"

#include <gtest/gtest.h>

namespace tnd {
namespace {

struct FitCase {
    int width, height;
    double scale, offsetX, offsetY, visibleWidth, visibleHeight;
};

TEST(StageFit, FitsTheBoxAndShowsTheLongerAxis) {
    const FitCase cases[] = {
        {640, 960, 1.0, 0, 0, 640, 960},
        {480, 720, 0.75, 0, 0, 640, 960},
        {640, 1160, 1.0, 0, 100, 640, 1160},      // tall: 100 units above and below
        {1080, 1920, 1.6875, 0, 150, 640, 1137.7777777777778},
        {1536, 2048, 2048.0 / 960, 85.333333333333314, 0, 720, 960},  // 4:3 tablet: wider
        {1125, 2436, 1125.0 / 640, 0, 374.25, 640, 1385.8133333333333},
        {1920, 1080, 1.125, 600, 0, 1706.6666666666667, 960},
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        StageFit fit = StageFit::compute(c.width, c.height);
        EXPECT_DOUBLE_EQ(fit.scale(), c.scale);
        EXPECT_NEAR(fit.offsetX(), c.offsetX, 1e-9);
        EXPECT_NEAR(fit.offsetY(), c.offsetY, 1e-9);
        EXPECT_NEAR(fit.visibleWidth(), c.visibleWidth, 1e-9);
        EXPECT_NEAR(fit.visibleHeight(), c.visibleHeight, 1e-9);
        // The visible area is centred on the stage box.
        EXPECT_NEAR(fit.visibleLeft() * 2 + fit.visibleWidth(), 640, 1e-9);
        EXPECT_NEAR(fit.visibleTop() * 2 + fit.visibleHeight(), 960, 1e-9);
        // Stage (0, 0) and (640, 960) round-trip through pixels.
        EXPECT_NEAR(fit.toStageX(fit.toPixelX(640)), 640, 1e-9);
        EXPECT_NEAR(fit.toStageY(fit.toPixelY(0)), 0, 1e-9);
    }
}

TEST(StageFit, DegenerateSizesDoNotDivideByZero) {
    StageFit fit = StageFit::compute(0, -5);
    EXPECT_GT(fit.scale(), 0);
    EXPECT_EQ(fit.pixelWidth(), 1);
    EXPECT_EQ(fit.pixelHeight(), 1);
}

TEST(StageFit, DefaultWindowIsFullSizeWhenItFitsElseThreeQuarters) {
    int w = 0, h = 0;
    StageFit::defaultWindowSize(640, 960, 1920, 1050, w, h);
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 960);
    StageFit::defaultWindowSize(640, 960, 1366, 740, w, h);
    EXPECT_EQ(w, 480);
    EXPECT_EQ(h, 720);
    StageFit::defaultWindowSize(640, 960, 800, 480, w, h);  // even 3/4 is too tall
    EXPECT_EQ(w, 320);
    EXPECT_EQ(h, 480);
}

}  // namespace
}  // namespace tnd
