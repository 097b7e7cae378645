#include "RenderFixture.h"

#include "engine/display/Stage.h"
#include "engine/display/TextField.h"
#include "engine/render/FontSet.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextLayout.h"
#include "engine/render/TextRasteriser.h"

#include <SDL_ttf.h>

namespace tnd {
namespace {

class TextTest : public ::testing::Test {
protected:
    std::shared_ptr<TextField> field(const std::string& html, double size = 24) {
        auto f = std::make_shared<TextField>();
        TextFormat format;
        format.size = size;
        format.color = 0xFFFFFF;
        f->setFormat(format);
        f->setBoxSize(400, 200);
        f->setHtmlText(html);
        return f;
    }
    int inkPixels(const TextImage& image) {
        int n = 0;
        for (size_t p = 3; p < image.rgba.size(); p += 4) n += image.rgba[p] > 128;
        return n;
    }

    FontSet fonts;
    TextRasteriser text{fonts};
};

TEST_F(TextTest, FindsAKoreanFontThroughFontconfig) {
    EXPECT_NE(fonts.regularPath().find(".ttf"), std::string::npos) << fonts.regularPath();
    ASSERT_NE(fonts.font(false, 24), nullptr);
    // 가 힣 (first and last Hangul syllable), 万 億 兆, あ.
    for (uint32_t ch : {0xAC00u, 0xD7A3u, 0x4E07u, 0x5104u, 0x5146u, 0x3042u})
        EXPECT_TRUE(TTF_GlyphIsProvided32(fonts.font(false, 24), ch)) << std::hex << ch;
}

TEST_F(TextTest, KoreanTextRasterisesToGlyphs) {
    TextImage image;
    ASSERT_TRUE(text.rasterise(*field("안녕하세요 행성"), 1, image));
    EXPECT_GT(image.width, 100);
    EXPECT_GT(inkPixels(image), 200);
    // Glyph pixels keep the text's colour (straight alpha, no dark fringe).
    for (size_t p = 0; p < image.rgba.size(); p += 4)
        if (image.rgba[p + 3] > 0) {
            ASSERT_EQ(image.rgba[p], 255);
        }
}

TEST_F(TextTest, RichRunsKeepTheirColours) {
    TextImage image;
    ASSERT_TRUE(text.rasterise(*field("<font color='#FF0000'>빨강</font><font color='#0000FF'>파랑</font>"), 1, image));
    int red = 0, blue = 0;
    for (int x = 0; x < image.width; ++x) {
        for (int y = 0; y < image.height; ++y) {
            const uint8_t* p = &image.rgba[(size_t(y) * image.width + x) * 4];
            if (p[3] < 200) continue;
            if (p[0] == 255 && p[2] == 0) red += x < image.width / 2 ? 1 : -1000;
            if (p[2] == 255 && p[0] == 0) blue += x >= image.width / 2 ? 1 : -1000;
        }
    }
    EXPECT_GT(red, 20);
    EXPECT_GT(blue, 20);
}

TEST_F(TextTest, LineBreaksAlignmentAndWrapping) {
    auto f = field("첫째 줄\r둘째\n셋째\r\n넷째");
    TextLayout four = TextLayout::build(*f, fonts, 1);
    EXPECT_EQ(four.lineCount(), 4);
    EXPECT_EQ(four.pieces().back().line, 3);

    TextFormat format = f->format();
    format.align = TextAlign::Right;
    f->setFormat(format);
    f->setText("끝");
    TextLayout right = TextLayout::build(*f, fonts, 1);
    EXPECT_NEAR(right.pieces()[0].x + right.textWidth(), 400 - 2, 1);
    format.align = TextAlign::Center;
    f->setFormat(format);
    TextLayout centre = TextLayout::build(*f, fonts, 1);
    EXPECT_NEAR(centre.pieces()[0].x + centre.textWidth() / 2.0, 200, 1);

    f->setText("하나 둘 셋 넷 다섯 여섯 일곱 여덟 아홉 열 하나 둘 셋 넷 다섯 여섯 일곱 여덟 아홉 열");
    EXPECT_EQ(TextLayout::build(*f, fonts, 1).lineCount(), 1);
    f->setWordWrap(true);
    f->setBoxSize(120, 400);
    TextLayout wrapped = TextLayout::build(*f, fonts, 1);
    EXPECT_GT(wrapped.lineCount(), 3);
    EXPECT_LE(wrapped.textWidth(), 116 + 8);  // a trailing space may hang over

    // One word wider than the box is cut between characters, never lost.
    f->setText("가나다라마바사아자차카타파하가나다라마바사");
    TextLayout cut = TextLayout::build(*f, fonts, 1);
    EXPECT_GT(cut.lineCount(), 1);
    std::string joined;
    for (const TextPiece& p : cut.pieces()) joined += p.text;
    EXPECT_EQ(joined, f->text());
}

TEST_F(TextTest, TextIsCutToItsBox) {
    auto f = field("아주 긴 한 줄의 글은 상자 밖으로 나가지 않는다 아주 긴 한 줄");
    f->setBoxSize(100, 20);
    TextImage image;
    ASSERT_TRUE(text.rasterise(*f, 1, image));
    EXPECT_LE(image.x + image.width, 100);
    EXPECT_LE(image.y + image.height, 20);
    f->setText("");
    EXPECT_FALSE(text.rasterise(*f, 1, image));
    EXPECT_TRUE(image.rgba.empty());

    // A box with room for more pixels than any picture may have: nothing is allocated.
    std::string lines;
    for (int i = 0; i < 200; ++i) lines += "가나다라\r";
    auto huge = field(lines, 500);
    huge->setBoxSize(20000, 200000);
    EXPECT_FALSE(text.rasterise(*huge, 1, image));
    EXPECT_TRUE(image.rgba.empty());
}

TEST_F(TextTest, MeasurerGivesTheLaidOutSize) {
    auto f = field("한 줄\r두 줄");
    double w = 0, h = 0;
    text.measure(*f, w, h);
    EXPECT_GT(w, 30);
    EXPECT_EQ(h, 2 * TextLayout::build(*f, fonts, 1).lineHeight());
}

class TextOnScreenTest : public RenderFixture {};

TEST_F(TextOnScreenTest, RasterisesOnlyWhenTextOrFormatChanges) {
    Stage stage;
    auto f = std::make_shared<TextField>();
    f->setText("점수 100");
    stage.addChild(f);
    TextRasteriser& text = video.text();
    video.draw(stage);
    EXPECT_EQ(text.rasterCount(), 1);
    for (int i = 0; i < 5; ++i) {
        f->setX(i * 10.0);
        f->setAlpha(0.5);
        f->setText("점수 100");  // the same text again
        video.draw(stage);
    }
    EXPECT_EQ(text.rasterCount(), 1);
    f->setText("점수 200");
    video.draw(stage);
    EXPECT_EQ(text.rasterCount(), 2);
    TextFormat format = f->format();
    format.size = 30;
    f->setFormat(format);
    video.draw(stage);
    EXPECT_EQ(text.rasterCount(), 3);
    EXPECT_EQ(video.renderer().stats().copyQuads, 1);
}

TEST_F(TextOnScreenTest, DrawsTheGlyphsInTheirColour) {
    Stage stage;
    auto f = std::make_shared<TextField>();
    TextFormat format;
    format.size = 40;
    format.color = 0x00FF00;
    f->setFormat(format);
    f->setBoxSize(300, 60);
    f->setText("■■■");
    stage.addChild(f);
    video.draw(stage);
    int green = 0;
    for (int x = 0; x < 150; x += 2)
        for (int y = 0; y < 50; y += 2) green += pixel(x, y) == 0x00FF00u;
    EXPECT_GT(green, 50);
}

}  // namespace
}  // namespace tnd
