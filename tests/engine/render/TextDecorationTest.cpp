#include "RenderFixture.h"

#include "engine/display/Stage.h"
#include "engine/display/TextField.h"
#include "engine/render/FontSet.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextRasteriser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

namespace tnd {
namespace {

// Pixels of one colour in a text image, found in field pixel coordinates.
struct Extent {
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    int count = 0;
    void add(int x, int y) {
        left = std::min(left, x);
        top = std::min(top, y);
        right = std::max(right, x);
        bottom = std::max(bottom, y);
        ++count;
    }
};

const uint8_t* at(const TextImage& image, int x, int y) {
    return &image.rgba[(size_t(y) * image.width + x) * 4];
}

// Opaque pixels of exactly this colour.
Extent extentOf(const TextImage& image, uint32_t rgb) {
    Extent e;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const uint8_t* p = at(image, x, y);
            if (p[3] > 200 && p[0] == uint8_t(rgb >> 16) && p[1] == uint8_t(rgb >> 8) && p[2] == uint8_t(rgb))
                e.add(image.x + x, image.y + y);
        }
    return e;
}

class TextDecorationTest : public ::testing::Test {
protected:
    TextImage draw(const TextFormat& format, double scale = 1, const char* text = "점수 123") {
        TextField field;
        field.setFormat(format);
        field.setBoxSize(300, 80);
        field.setText(text);
        TextImage image;
        EXPECT_TRUE(rasteriser.rasterise(field, scale, image));
        return image;
    }
    static TextFormat plain() {
        TextFormat f;
        f.size = 30;
        f.color = 0xFFFFFF;
        f.bold = true;
        return f;
    }

    FontSet fonts;
    TextRasteriser rasteriser{fonts};
};

TEST_F(TextDecorationTest, ColoursWithoutWidthOrAlphaChangeNoPixel) {
    const TextImage before = draw(plain());
    TextFormat f = plain();
    f.outlineColor = 0x3A2A10;
    f.shadowColor = 0x102030;
    f.shadowX = 3;
    f.shadowY = 4;
    const TextImage after = draw(f);
    EXPECT_EQ(after.x, before.x);
    EXPECT_EQ(after.y, before.y);
    EXPECT_EQ(after.width, before.width);
    EXPECT_EQ(after.height, before.height);
    EXPECT_TRUE(after.rgba == before.rgba);
}

struct DecorationCase {
    const char* label;
    double scale;
    double outline;      // units
    double shadowAlpha;
    double shadowX, shadowY;
    // Expected growth of the non-fill ink beyond the fill, in pixels.
    int growLeft, growTop, growRight, growBottom;
};

const DecorationCase kCases[] = {
    {"outline 3", 1, 3, 0, 0, 0, 3, 3, 3, 3},
    {"outline 2 at scale 2", 2, 2, 0, 0, 0, 4, 4, 4, 4},
    {"shadow down right", 1, 0, 1, 5, 6, 0, 0, 5, 6},
    {"shadow up left", 1, 0, 1, -4, -3, 4, 3, 0, 0},
    {"outline and shadow", 1, 2, 1, 4, 4, 2, 2, 6, 6},
};

TEST_F(TextDecorationTest, OutlineAndShadowGrowAroundTheFillThatStaysInPlace) {
    const Extent plainFill = extentOf(draw(plain()), 0xFFFFFF);
    for (const DecorationCase& c : kCases) {
        SCOPED_TRACE(c.label);
        const Extent base = extentOf(draw(plain(), c.scale), 0xFFFFFF);
        if (c.scale == 1) {
            EXPECT_EQ(base.left, plainFill.left);
            EXPECT_EQ(base.top, plainFill.top);
        }
        TextFormat f = plain();
        f.outlineWidth = c.outline;
        f.outlineColor = 0xFF0000;
        f.shadowAlpha = c.shadowAlpha;
        f.shadowColor = 0x0000FF;
        f.shadowX = c.shadowX;
        f.shadowY = c.shadowY;
        const TextImage image = draw(f, c.scale);

        // The fill is where it was: its opaque pixels lie within a pixel of the
        // plain text's (the outline eats into anti-aliased edges).
        const Extent fill = extentOf(image, 0xFFFFFF);
        EXPECT_NEAR(fill.left, base.left, 1);
        EXPECT_NEAR(fill.top, base.top, 1);
        EXPECT_NEAR(fill.right, base.right, 1);
        EXPECT_NEAR(fill.bottom, base.bottom, 1);

        // Everything drawn, and each decoration's own colour.
        Extent ink;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x)
                if (at(image, x, y)[3] > 100) ink.add(image.x + x, image.y + y);
        EXPECT_NEAR(base.left - ink.left, c.growLeft, 1);
        EXPECT_NEAR(base.top - ink.top, c.growTop, 1);
        EXPECT_NEAR(ink.right - base.right, c.growRight, 1);
        EXPECT_NEAR(ink.bottom - base.bottom, c.growBottom, 1);
        EXPECT_EQ(extentOf(image, 0xFF0000).count > 0, c.outline > 0);
        const Extent shadow = extentOf(image, 0x0000FF);
        EXPECT_EQ(shadow.count > 0, c.shadowAlpha > 0);
        // The shadow makes the far edge on the side it is moved to.
        if (c.shadowAlpha > 0) {
            EXPECT_NEAR(c.shadowX > 0 ? shadow.right : shadow.left, c.shadowX > 0 ? ink.right : ink.left, 1);
            EXPECT_NEAR(c.shadowY > 0 ? shadow.bottom : shadow.top, c.shadowY > 0 ? ink.bottom : ink.top, 1);
        }
        // The decorations lie under the fill: its middle stays white.
        EXPECT_GT(fill.count, base.count / 2);
    }
}

TEST_F(TextDecorationTest, HalfAlphaShadowIsHalfOpaqueAndBehindTheText) {
    TextFormat f = plain();
    f.shadowAlpha = 0.5;
    f.shadowColor = 0x000000;
    f.shadowX = 40;  // far enough that shadow and text do not overlap
    const TextImage image = draw(f, 1, "l");
    const Extent fill = extentOf(image, 0xFFFFFF);
    ASSERT_GT(fill.count, 0);
    int shadowPixels = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const uint8_t* p = at(image, x, y);
            if (p[0] != 0 || p[3] == 0) continue;
            ++shadowPixels;
            EXPECT_LE(p[3], 128);
        }
    EXPECT_GT(shadowPixels, fill.count / 2);
}

TEST_F(TextDecorationTest, OutlineOfTextCutAtTheBoxStopsNearTheBox) {
    TextField field;
    TextFormat f = plain();
    f.outlineWidth = 3;
    f.outlineColor = 0xFF0000;
    field.setFormat(f);
    field.setBoxSize(60, 80);
    field.setText("아주 긴 한 줄의 글");
    TextImage image;
    ASSERT_TRUE(rasteriser.rasterise(field, 1, image));
    EXPECT_LE(image.x + image.width, 60 + 3);
    EXPECT_LE(extentOf(image, 0xFFFFFF).right, 59);
}

class DecoratedTextOnScreenTest : public RenderFixture {
protected:
    // The leftmost screen column with a pixel of that colour, -1 when none.
    int leftmost(uint32_t rgb) {
        for (int x = 60; x < 200; ++x)
            for (int y = 90; y < 160; ++y)
                if (pixel(x, y) == rgb) return x;
        return -1;
    }
};

TEST_F(DecoratedTextOnScreenTest, OutlineReachesPastTheBoxWhileTheFillStaysAndIsDrawnOnce) {
    Stage stage;
    auto f = std::make_shared<TextField>();
    TextFormat format;
    format.size = 40;
    format.color = 0x00FF00;
    f->setFormat(format);
    f->setBoxSize(300, 60);
    f->setText("■■");
    f->setX(100);
    f->setY(100);
    stage.addChild(f);
    video.draw(stage);
    const int plainLeft = leftmost(0x00FF00);
    ASSERT_GT(plainLeft, 100);

    format.outlineWidth = 12;  // wider than the gutter and the glyph's side bearing
    format.outlineColor = 0xFF0000;
    f->setFormat(format);
    video.draw(stage);
    video.draw(stage);
    EXPECT_EQ(video.text().rasterCount(), 2);
    EXPECT_NEAR(leftmost(0x00FF00), plainLeft, 1);
    const int outlineLeft = leftmost(0xFF0000);
    EXPECT_NEAR(outlineLeft, plainLeft - 12, 1);
    EXPECT_LT(outlineLeft, 100);
}

}  // namespace
}  // namespace tnd
