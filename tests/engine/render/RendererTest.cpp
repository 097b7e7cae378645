#include "RenderFixture.h"

#include "engine/display/Bitmap.h"
#include "engine/display/DrawChanges.h"
#include "engine/display/PendingPixels.h"
#include "engine/display/Shape.h"
#include "engine/display/Sprite.h"
#include "engine/display/Stage.h"
#include "engine/render/Renderer.h"

namespace tnd {
namespace {

std::shared_ptr<Bitmap> square(uint32_t argb, int size = 32) {
    return std::make_shared<Bitmap>(std::make_shared<BitmapData>(size, size, argb));
}

// Every case on SDL's software renderer and on OpenGL (Mesa's llvmpipe
// offscreen), the renderer that headless runs and most windows use.
class RendererTest : public RenderFixture, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override { openOrSkip(640, 960); }
    void openOrSkip(int width, int height) {
        if (!tryOpen(width, height, GetParam())) GTEST_SKIP() << GetParam() << " is not available here";
    }
    void draw() { video.draw(stage); }
    Stage stage;
};

INSTANTIATE_TEST_SUITE_P(Drivers, RendererTest, ::testing::Values("software", "opengl"));

TEST_P(RendererTest, DrawsPicturesWhereTheStagePutsThem) {
    auto red = square(0xFFFF0000);
    red->setX(100);
    red->setY(200);
    stage.addChild(red);
    draw();
    EXPECT_EQ(pixel(100, 200), 0xFF0000u);
    EXPECT_EQ(pixel(131, 231), 0xFF0000u);
    EXPECT_EQ(pixel(99, 200), 0x000000u);
    EXPECT_EQ(pixel(132, 200), 0x000000u);
    EXPECT_EQ(video.renderer().stats().copyQuads, 1);
}

// Pixels still decoding: `ready` says whether they are there.
class SlowPixels : public PendingPixels {
public:
    SlowPixels(std::vector<uint8_t> rgba, const bool& ready) : rgba_(std::move(rgba)), ready_(ready) {}
    bool ready() const override { return ready_; }
    std::vector<uint8_t> take() override { return std::move(rgba_); }

private:
    std::vector<uint8_t> rgba_;
    const bool& ready_;
};

// A 2x form of a 16-unit green square whose pixels come late, over a red 1x stand-in.
std::shared_ptr<Bitmap> lateGreenOverRedStandIn(const bool& ready) {
    std::vector<uint8_t> green(32 * 32 * 4, 0);
    for (size_t p = 0; p < green.size(); p += 4) green[p + 1] = green[p + 3] = 255;
    auto bitmap = std::make_shared<Bitmap>(
        std::make_shared<BitmapData>(32, 32, std::make_unique<SlowPixels>(std::move(green), ready), 2.0));
    bitmap->setStandIn(std::make_shared<BitmapData>(16, 16, 0xFFFF0000));
    return bitmap;
}

TEST_P(RendererTest, AWindowShowsTheStandInUntilThePixelsArriveWhileScreenshotsWait) {
    bool ready = false;
    auto shown = lateGreenOverRedStandIn(ready);
    stage.addChild(shown);
    video.renderer().setWaitForPictures(false);
    const uint64_t before = DrawChanges::count();
    draw();
    EXPECT_EQ(pixel(15, 15), 0xFF0000u) << "the stand-in, at the picture's size in units";
    EXPECT_EQ(pixel(16, 16), 0x000000u);
    EXPECT_GT(DrawChanges::count(), before) << "a window draws again until the picture is there";
    ready = true;
    draw();
    EXPECT_EQ(pixel(15, 15), 0x00FF00u);

    stage.removeChild(shown.get());
    bool never = false;
    stage.addChild(lateGreenOverRedStandIn(never));
    video.renderer().setWaitForPictures(true);
    draw();
    EXPECT_EQ(pixel(15, 15), 0x00FF00u) << "headless frames wait for the picture itself";
}

TEST_P(RendererTest, TallWindowShiftsTheStageBoxDown) {
    video.close();
    openOrSkip(640, 1160);
    auto red = square(0xFFFF0000);
    stage.addChild(red);
    draw();
    EXPECT_EQ(pixel(0, 100), 0xFF0000u);
    EXPECT_EQ(pixel(0, 99), 0x000000u);
}

TEST_P(RendererTest, SkipsInvisibleSubtreesMasksAndHitAreas) {
    auto group = std::make_shared<Sprite>();
    group->addChild(square(0xFFFF0000));
    group->setVisible(false);
    stage.addChild(group);
    auto area = square(0xFF00FF00);
    stage.addChild(area);
    auto owner = std::make_shared<Sprite>();
    stage.addChild(owner);
    owner->setHitArea(area);
    draw();
    EXPECT_EQ(pixel(5, 5), 0x000000u);
    EXPECT_EQ(video.renderer().stats().copyQuads, 0);
}

TEST_P(RendererTest, MaskClipsToItsBoundingBox) {
    auto picture = square(0xFF0000FF, 100);
    auto mask = std::make_shared<Shape>();
    mask->fillRect(20, 30, 40, 50, 0xFFFFFF);
    stage.addChild(picture);
    stage.addChild(mask);
    picture->setMask(mask);
    draw();
    EXPECT_EQ(pixel(20, 30), 0x0000FFu);
    EXPECT_EQ(pixel(59, 79), 0x0000FFu);
    EXPECT_EQ(pixel(19, 30), 0x000000u);
    EXPECT_EQ(pixel(60, 50), 0x000000u);
    EXPECT_EQ(pixel(30, 80), 0x000000u);
    // The mask itself is not drawn, and the clip ends with the masked node.
    auto after = square(0xFF00FF00, 10);
    after->setX(0);
    stage.addChild(after);
    draw();
    EXPECT_EQ(pixel(5, 5), 0x00FF00u);
}

TEST_P(RendererTest, NestedMasksIntersectAndDisjointOnesHideEverything) {
    auto outer = std::make_shared<Sprite>();
    auto inner = square(0xFFFFFFFF, 200);
    outer->addChild(inner);
    stage.addChild(outer);
    auto outerMask = std::make_shared<Shape>();
    outerMask->fillRect(0, 0, 100, 100, 0);
    auto innerMask = std::make_shared<Shape>();
    innerMask->fillRect(50, 50, 100, 100, 0);
    stage.addChild(outerMask);
    stage.addChild(innerMask);
    outer->setMask(outerMask);
    inner->setMask(innerMask);
    draw();
    EXPECT_EQ(pixel(75, 75), 0xFFFFFFu);
    EXPECT_EQ(pixel(25, 25), 0x000000u);
    EXPECT_EQ(pixel(120, 120), 0x000000u);

    innerMask->clear();
    innerMask->fillRect(300, 300, 10, 10, 0);
    draw();
    EXPECT_EQ(video.renderer().stats().copyQuads, 0);
}

// Rows of a list scrolled under its mask and pictures parked off the screen
// are not sent to the renderer; one that reaches the clip by a pixel is.
TEST_P(RendererTest, QuadsWhollyOutsideTheClipOrTheOutputAreLeftOut) {
    auto list = std::make_shared<Sprite>();
    stage.addChild(list);
    auto mask = std::make_shared<Shape>();
    mask->fillRect(0, 100, 640, 100, 0);
    stage.addChild(mask);
    list->setMask(mask);
    const struct {
        double y;
        bool drawn;
    } rows[] = {{0, false}, {69, true}, {150, true}, {199, true}, {200, false}, {400, false}};
    for (const auto& row : rows) {
        auto picture = square(0xFF00FF00);
        picture->setY(row.y);
        list->addChild(picture);
    }
    auto parked = square(0xFFFF0000);
    parked->setX(-3000);
    stage.addChild(parked);
    auto shown = square(0xFF0000FF);
    shown->setX(-31);
    stage.addChild(shown);
    draw();
    EXPECT_EQ(video.renderer().stats().copyQuads, 4);
    EXPECT_EQ(video.renderer().stats().culledQuads, 4);
    EXPECT_EQ(pixel(5, 100), 0x00FF00u);
    EXPECT_EQ(pixel(0, 5), 0x0000FFu);
}

// An opaque picture at full alpha is copied without blending and shows the
// same pixels; faded or see-through ones still blend with what is under them.
TEST_P(RendererTest, OnlyOpaquePicturesAtFullAlphaSkipBlending) {
    auto under = square(0xFF0000FF, 100);
    stage.addChild(under);
    auto solid = square(0xFFFF0000);
    stage.addChild(solid);
    auto faded = square(0xFFFF0000);
    faded->setX(40);
    faded->setAlpha(0.5);
    stage.addChild(faded);
    auto seeThrough = square(0x80FF0000);
    seeThrough->setY(40);
    stage.addChild(seeThrough);
    draw();
    EXPECT_EQ(video.renderer().stats().opaqueQuads, 2);  // the blue square and the solid red one
    EXPECT_EQ(pixel(5, 5), 0xFF0000u);
    const uint32_t fadedPixel = pixel(45, 5);
    EXPECT_NEAR(int(fadedPixel >> 16), 128, 2);
    EXPECT_NEAR(int(fadedPixel & 0xFF), 127, 2);
    const uint32_t seenPixel = pixel(5, 45);
    EXPECT_NEAR(int(seenPixel >> 16), 128, 2);
    EXPECT_NEAR(int(seenPixel & 0xFF), 127, 2);
}

TEST_P(RendererTest, ColourMultipliersAndOffsets) {
    auto grey = square(0xFF808080);
    stage.addChild(grey);
    ColorTransform darker;
    darker.redMultiplier = darker.greenMultiplier = darker.blueMultiplier = 0.5;
    grey->setColorTransform(darker);
    draw();
    EXPECT_EQ(pixel(5, 5), 0x404040u);

    // Brightening toward white: half of the way.
    ColorTransform brighter;
    brighter.redMultiplier = brighter.greenMultiplier = brighter.blueMultiplier = 0.5;
    brighter.redOffset = brighter.greenOffset = brighter.blueOffset = 127.5;
    grey->setColorTransform(brighter);
    draw();
    uint32_t p = pixel(5, 5);
    EXPECT_NEAR(int(p & 255), 0x80 / 2 + 128, 2);
    EXPECT_EQ(video.renderer().stats().additivePasses, 1);

    // With alpha: blended over black, offset included.
    grey->setAlpha(0.5);
    draw();
    EXPECT_NEAR(int(pixel(5, 5) & 255), (0x80 / 2 + 128) / 2, 3);
}

TEST_P(RendererTest, RotatedPicturesGoThroughGeometryWithVertexColours) {
    auto red = square(0xFFFF0000, 64);
    red->setX(200);
    red->setY(200);
    red->setRotation(45);
    red->setAlpha(0.5);
    stage.addChild(red);
    draw();
    EXPECT_EQ(video.renderer().stats().geometryQuads, 1);
    // The centre of the rotated square (origin at its corner): x 200, y 200 + 45.
    EXPECT_NEAR(int(pixel(200, 245) >> 16), 128, 2);
    EXPECT_EQ(pixel(230, 205), 0x000000u);
}

TEST_P(RendererTest, MirroredPicturesStayInPlace) {
    auto data = std::make_shared<BitmapData>(2, 1, 0xFFFF0000);
    data->setPixel32(1, 0, 0xFF00FF00);
    auto bitmap = std::make_shared<Bitmap>(data, false);
    bitmap->setX(100);
    bitmap->setScaleX(-50);
    bitmap->setScaleY(50);
    stage.addChild(bitmap);
    draw();
    EXPECT_EQ(pixel(25, 10), 0x00FF00u);  // the right pixel shows on the left
    EXPECT_EQ(pixel(75, 10), 0xFF0000u);
}

TEST_P(RendererTest, SmoothPicturesBlendWhenEnlargedAndSharpOnesDoNot) {
    auto data = std::make_shared<BitmapData>(2, 1, 0xFFFF0000);
    data->setPixel32(1, 0, 0xFF0000FF);
    auto smooth = std::make_shared<Bitmap>(data, true);
    smooth->setScaleX(100);
    smooth->setScaleY(10);
    stage.addChild(smooth);
    draw();
    const uint32_t middle = pixel(100, 5);
    EXPECT_GT(middle >> 16, 40u);
    EXPECT_GT(middle & 255, 40u);
    smooth->setSmoothing(false);
    draw();
    EXPECT_EQ(pixel(99, 5), 0xFF0000u);
    EXPECT_EQ(pixel(100, 5), 0x0000FFu);
}

TEST_P(RendererTest, UploadsOnlyWhenAPictureChanges) {
    auto data = std::make_shared<BitmapData>(16, 16, 0xFFFF0000);
    stage.addChild(std::make_shared<Bitmap>(data));
    stage.addChild(std::make_shared<Bitmap>(data));
    draw();
    EXPECT_EQ(video.renderer().stats().uploads, 1);
    draw();
    EXPECT_EQ(video.renderer().stats().uploads, 0);
    data->fillRect(0, 0, 16, 16, 0xFF0000FF);
    draw();
    EXPECT_EQ(video.renderer().stats().uploads, 1);
    EXPECT_EQ(pixel(3, 3), 0x0000FFu);
}

TEST_P(RendererTest, ShapesTakeTheirFillsAndTransforms) {
    auto shape = std::make_shared<Shape>();
    shape->fillRect(10, 10, 20, 20, 0x00FF00);
    shape->fillCircle(100, 100, 20, 0xFF0000, 0.5);
    shape->fillRoundRect(200, 10, 60, 40, 10, 0x0000FF);
    stage.addChild(shape);
    draw();
    EXPECT_EQ(pixel(15, 15), 0x00FF00u);
    EXPECT_NEAR(int(pixel(100, 100) >> 16), 128, 2);
    EXPECT_EQ(pixel(100, 125), 0x000000u);
    EXPECT_EQ(pixel(230, 30), 0x0000FFu);
    EXPECT_EQ(pixel(201, 11), 0x000000u);  // outside the rounded corner
}

TEST_P(RendererTest, PicturesOutliveTheirRenderer) {
    auto data = std::make_shared<BitmapData>(8, 8, 0xFFFF0000);
    stage.addChild(std::make_shared<Bitmap>(data));
    draw();
    video.close();
    openOrSkip(640, 960);
    draw();  // a new renderer remakes the texture
    EXPECT_EQ(pixel(1, 1), 0xFF0000u);
    video.close();
    stage.removeChildren();
    data.reset();  // frees its slot after the renderer is gone: must not touch SDL
}

}  // namespace
}  // namespace tnd
