#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "engine/display/HtmlText.h"
#include "engine/display/TextField.h"

namespace tnd {
namespace {

using Runs = std::vector<TextRun>;

TEST(HtmlTextTest, FontColourRunsEntitiesAndEverythingElseAsText) {
    struct Case {
        const char* html;
        Runs expected;
    } cases[] = {
        {"1,234<font color='#FF0000'>A</font>", {{"1,234", std::nullopt}, {"A", 0xFF0000}}},
        {"<font color=\"#00ff00\">x<font color='#0000FF'>y</font>z</font>", {{"x", 0x00FF00}, {"y", 0x0000FF}, {"z", 0x00FF00}}},
        {"<font size='3' color='#123456'>k</font>", {{"k", 0x123456}}},
        {"<font bgcolor='#112233' color='#123456'>k</font>", {{"k", 0x123456}}},
        {"<font color='red'>k</font>", {{"k", std::nullopt}}},         // unreadable colour: inherits
        {"<font color='#FF0000'>open", {{"open", 0xFF0000}}},           // unclosed: to the end
        {"a</font>b", {{"ab", std::nullopt}}},                          // stray close dropped
        {"<b>bold</b> &lt;&amp;&gt; &nbsp;", {{"<b>bold</b> <&> &nbsp;", std::nullopt}}},
        {"3 < 4 <font", {{"3 < 4 <font", std::nullopt}}},               // no closing bracket
        {"", {}},
        {"한글<font color='#abcdef'>万</font>", {{"한글", std::nullopt}, {"万", 0xABCDEF}}},
    };
    for (const Case& c : cases) EXPECT_EQ(HtmlText::parse(c.html), c.expected) << c.html;
}

TEST(TextFieldTest, VersionMovesOnlyOnRealChanges) {
    TextField t;
    std::uint64_t v = t.version();
    auto changedBy = [&](auto change) {
        change();
        bool moved = t.version() != v;
        v = t.version();
        return moved;
    };
    EXPECT_TRUE(changedBy([&] { t.setText("점수"); }));
    EXPECT_FALSE(changedBy([&] { t.setText("점수"); }));
    EXPECT_TRUE(changedBy([&] { t.setHtmlText("점수<font color='#FF0000'>A</font>"); }));
    EXPECT_FALSE(changedBy([&] { t.setHtmlText("점수<font color='#FF0000'>A</font>"); }));
    EXPECT_EQ(t.text(), "점수A");
    // Plain text of the same characters drops the colour; the rich source again restores it.
    EXPECT_TRUE(changedBy([&] { t.setText("점수A"); }));
    EXPECT_FALSE(t.runs()[0].color.has_value());
    EXPECT_TRUE(changedBy([&] { t.setHtmlText("점수<font color='#FF0000'>A</font>"); }));
    ASSERT_EQ(t.runs().size(), 2u);
    EXPECT_EQ(t.runs()[1].color, 0xFF0000u);
    TextFormat f = t.format();
    EXPECT_FALSE(changedBy([&] { t.setFormat(f); }));
    f.align = TextAlign::Center;
    EXPECT_TRUE(changedBy([&] { t.setFormat(f); }));
    EXPECT_FALSE(changedBy([&] { t.setBoxSize(t.boxWidth(), t.boxHeight()); }));
    EXPECT_TRUE(changedBy([&] { t.setBoxSize(300, 40); }));
    EXPECT_FALSE(changedBy([&] { t.setX(10); }));  // moving is not re-rasterising
}

TEST(TextFieldTest, EachOutlineAndShadowSettingIsPartOfTheFormat) {
    const std::pair<const char*, void (*)(TextFormat&)> changes[] = {
        {"outline colour", [](TextFormat& f) { f.outlineColor = 0x4A3426; }},
        {"outline width", [](TextFormat& f) { f.outlineWidth = 2; }},
        {"shadow colour", [](TextFormat& f) { f.shadowColor = 0x202020; }},
        {"shadow alpha", [](TextFormat& f) { f.shadowAlpha = 0.5; }},
        {"shadow x", [](TextFormat& f) { f.shadowX = 3; }},
        {"shadow y", [](TextFormat& f) { f.shadowY = -3; }},
    };
    for (const auto& [label, change] : changes) {
        SCOPED_TRACE(label);
        TextField t;
        t.setText("123");
        TextFormat f = t.format();
        change(f);
        EXPECT_FALSE(f == TextFormat{});
        const std::uint64_t v = t.version();
        t.setFormat(f);
        EXPECT_GT(t.version(), v);
        t.setFormat(f);
        EXPECT_EQ(t.version(), v + 1);
    }
}

class FixedMeasurer : public TextMeasurer {
public:
    void measure(const TextField&, double& width, double& height) override {
        ++calls;
        width = 77;
        height = 11;
    }
    int calls = 0;
};

TEST(TextFieldTest, MeasuresThroughTheInstalledMeasurerOncePerChange) {
    TextField t;
    TextFormat f;
    f.size = 20;
    f.leading = 2;
    t.setFormat(f);
    t.setText("ab\r\n한");
    EXPECT_DOUBLE_EQ(t.textWidth(), 20);   // estimate: two half-width, one full-width
    EXPECT_DOUBLE_EQ(t.textHeight(), 44);  // two lines of 22
    auto measurer = std::make_shared<FixedMeasurer>();
    TextField::setMeasurer(measurer);
    EXPECT_DOUBLE_EQ(t.textWidth(), 77);
    EXPECT_DOUBLE_EQ(t.textHeight(), 11);
    EXPECT_EQ(measurer->calls, 1);
    t.setText("other");
    t.textWidth();
    EXPECT_EQ(measurer->calls, 2);
    TextField::setMeasurer(nullptr);
}

}  // namespace
}  // namespace tnd
