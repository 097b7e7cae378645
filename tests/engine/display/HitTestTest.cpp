#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/display/Bitmap.h"
#include "engine/display/MovieClip.h"
#include "engine/display/Shape.h"
#include "engine/display/Stage.h"
#include "engine/display/TextField.h"

namespace tnd {
namespace {

std::shared_ptr<Shape> square(double x, double y, double size, const std::string& name) {
    auto s = std::make_shared<Shape>();
    s->fillRect(0, 0, size, size, 0x00ff00);
    s->setX(x);
    s->setY(y);
    s->setName(name);
    return s;
}

std::string nameOf(DisplayObject* node) { return node ? node->name() : "null"; }

// A button (a sprite with a 40 × 40 picture of which only the left half is
// opaque) over a background panel, both on the stage.
class HitFixture : public ::testing::Test {
protected:
    void SetUp() override {
        stage.setName("stage");
        panel = std::make_shared<MovieClip>();
        panel->setName("panel");
        panel->addChild(square(0, 0, 400, "panelArt"));
        stage.addChild(panel);

        button = std::make_shared<MovieClip>();
        button->setName("button");
        button->setX(100);
        button->setY(100);
        auto pixels = std::make_shared<BitmapData>(40, 40, 0x00000000);
        pixels->fillRect(0, 0, 20, 40, 0xff336699);
        picture = std::make_shared<Bitmap>(pixels);
        picture->setName("picture");
        button->addChild(picture);
        stage.addChild(button);
    }

    std::string targetAt(double x, double y) { return nameOf(stage.hitTarget(x, y)); }

    Stage stage;
    std::shared_ptr<MovieClip> panel, button;
    std::shared_ptr<Bitmap> picture;
};

TEST_F(HitFixture, PicturesAreHitOnOpaquePixelsAndPassTheHitToTheirContainer) {
    struct Case {
        double x, y;
        const char* expected;
    } cases[] = {
        {105, 105, "button"},  // opaque half
        {125, 105, "panel"},   // transparent half: falls through to the panel below
        {500, 500, "stage"},   // nothing at all
        {99.9, 105, "panel"},  // just left of the picture
    };
    for (const Case& c : cases) EXPECT_EQ(targetAt(c.x, c.y), c.expected) << c.x << "," << c.y;
}

TEST_F(HitFixture, PixelScaleMapsUnitsToPixels) {
    // The same picture rasterised at twice the size, still 40 units wide.
    auto pixels = std::make_shared<BitmapData>(80, 80, 0x00000000, 2.0);
    pixels->fillRect(0, 0, 40, 80, 0xffffffff);
    picture->setBitmapData(pixels);
    EXPECT_EQ(targetAt(119, 105), "button");
    EXPECT_EQ(targetAt(121, 105), "panel");
    EXPECT_NEAR(button->width(), 40, 1e-9);
}

TEST_F(HitFixture, InvisibleMouseDisabledAndMouseChildrenRules) {
    auto text = std::make_shared<TextField>();
    text->setName("label");
    text->setBoxSize(30, 10);
    text->setY(50);
    button->addChild(text);
    EXPECT_EQ(targetAt(125, 155), "label");  // a text field is a target by its box
    text->setMouseEnabled(false);
    EXPECT_EQ(targetAt(125, 155), "panel");
    text->setMouseEnabled(true);

    button->setMouseChildren(false);
    EXPECT_EQ(targetAt(125, 155), "button");
    button->setMouseChildren(true);

    button->setMouseEnabled(false);
    EXPECT_EQ(targetAt(105, 105), "panel");  // its own picture no longer catches...
    EXPECT_EQ(targetAt(125, 155), "label");  // ...but its text child still does

    button->setMouseEnabled(true);
    button->setVisible(false);
    EXPECT_EQ(targetAt(105, 105), "panel");
    EXPECT_EQ(targetAt(125, 155), "panel");
}

TEST_F(HitFixture, HiddenHitAreaStillDefinesWhereTouchesCount) {
    // The art's invisible touch piece: larger than the picture, hidden on frame 1.
    std::shared_ptr<Shape> toumei = square(-20, -20, 80, "toumei");
    button->addChild(toumei);
    button->setHitArea(toumei);
    toumei->setVisible(false);
    struct Case {
        double x, y;
        const char* expected;
    } cases[] = {
        {85, 85, "button"},    // on toumei, outside the picture
        {125, 105, "button"},  // transparent part of the picture, inside toumei
        {79, 85, "panel"},     // just outside toumei
    };
    for (const Case& c : cases) EXPECT_EQ(targetAt(c.x, c.y), c.expected) << c.x << "," << c.y;
    EXPECT_TRUE(button->hitTestPoint(85, 85));
    toumei->setVisible(true);  // shown or not, a hit area is never a target itself
    EXPECT_EQ(targetAt(85, 85), "button");

    // Dropping the hit area brings back the picture's own shape; the hidden
    // piece catches nothing by itself.
    toumei->setVisible(false);
    button->setHitArea(nullptr);
    EXPECT_FALSE(toumei->isHitArea());
    EXPECT_EQ(targetAt(85, 85), "panel");
}

TEST_F(HitFixture, RowsOfAListWithAHitAreaKeepTheirTouchesAndGapsReachTheList) {
    // A list container at (200, 0) with two row clips and, below them, a hidden
    // hit-area rectangle over its whole extent.
    auto list = std::make_shared<MovieClip>();
    list->setName("list");
    list->setX(200);
    for (int i = 0; i < 2; ++i) {
        auto row = std::make_shared<MovieClip>();
        row->setName("row" + std::to_string(i + 1));
        row->setY(i * 100);
        row->addChild(square(0, 0, 80, "rowArt"));
        list->addChild(row);
    }
    list->addChild(square(120, 0, 30, "plainArt"));  // plain drawing of the list, outside its hit area
    std::shared_ptr<Shape> area = square(0, 0, 100, "area");
    area->setScaleY(2);
    area->setVisible(false);
    list->addChildAt(area, 0);
    list->setHitArea(area);
    stage.addChild(list);
    struct Case {
        double x, y;
        const char* expected;
    } cases[] = {
        {240, 40, "row1"},   // on a row: the row itself
        {240, 140, "row2"},
        {240, 90, "list"},   // the gap between rows: the list, through its hit area
        {290, 40, "list"},   // beside a row, inside the hit area
        {310, 40, "panel"},  // outside the hit area
        {330, 10, "panel"},  // on the list's plain drawing: the hit area replaces it
    };
    for (const Case& c : cases) EXPECT_EQ(targetAt(c.x, c.y), c.expected) << c.x << "," << c.y;
    list->setMouseChildren(false);  // now the list takes presses as a whole
    EXPECT_EQ(targetAt(240, 40), "list");
    list->setMouseEnabled(false);   // rows still can't: mouseChildren is false; the list is transparent
    EXPECT_EQ(targetAt(240, 40), "panel");
}

TEST_F(HitFixture, MaskClipsHitsAndIsNotATargetItself) {
    std::shared_ptr<Shape> window = square(100, 100, 10, "window");
    stage.addChild(window);
    button->setMask(window);
    EXPECT_EQ(targetAt(105, 105), "button");
    EXPECT_EQ(targetAt(115, 105), "panel");  // opaque picture, but masked out
    EXPECT_TRUE(window->isMask());
    window->setVisible(false);  // a mask works whether shown or not
    EXPECT_EQ(targetAt(105, 105), "button");
    EXPECT_FALSE(button->hitTestPoint(115, 105));
}

TEST_F(HitFixture, AnAncestorIsRefusedAsMaskOrHitArea) {
    // It would contain its own owner: every hit test would recurse without end.
    auto inner = std::make_shared<Sprite>();
    button->addChild(inner);
    EXPECT_DEBUG_DEATH(inner->setMask(button), "mask cannot be the node itself or one of its ancestors");
    EXPECT_DEBUG_DEATH(inner->setHitArea(button), "hit area cannot be the node itself or one of its ancestors");
    EXPECT_EQ(inner->mask(), nullptr);
    EXPECT_EQ(inner->hitArea(), nullptr);
    EXPECT_EQ(targetAt(105, 105), "button");
}

TEST_F(HitFixture, ShapesAreHitOnFillsEvenTransparentOnes) {
    auto shape = std::make_shared<Shape>();
    shape->fillCircle(500, 500, 10, 0, 0.0);
    shape->fillRoundRect(600, 600, 40, 40, 10, 0);
    auto holder = std::make_shared<MovieClip>();
    holder->setName("holder");
    holder->addChild(shape);
    stage.addChild(holder);
    struct Case {
        double x, y;
        const char* expected;
    } cases[] = {
        {500, 500, "holder"}, {509, 500, "holder"}, {508, 508, "stage"},  // circle and outside its edge
        {620, 620, "holder"}, {601, 601, "stage"},  {603, 620, "holder"},  // rounded corner cut off
    };
    for (const Case& c : cases) EXPECT_EQ(targetAt(c.x, c.y), c.expected) << c.x << "," << c.y;
}

TEST_F(HitFixture, APressTrapTakesEveryPressOfTheVisibleAreaExceptItsOwnButtons) {
    stage.setVisibleArea({0, -100, 640, 1160});  // a tall screen: 100 units above and below
    auto trap = std::make_shared<MovieClip>();
    trap->setName("trap");
    auto blur = std::make_shared<BitmapData>(10, 10, 0x40FFFFFFu);  // half transparent everywhere
    trap->addChild(std::make_shared<Bitmap>(blur));
    auto close = std::make_shared<MovieClip>();
    close->setName("close");
    close->addChild(square(600, 0, 40, "closeArt"));
    trap->addChild(close);
    trap->setPressTrap(true);
    stage.addChild(trap);

    struct Case {
        double x, y;
        const char* expected;
    } cases[] = {
        {105, 105, "trap"},    // over the button below: the trap takes it
        {320, -90, "trap"},    // the band above the stage box of a tall screen
        {320, 1055, "trap"},   // and below it
        {610, 10, "close"},    // the trap's own button still works
        {320, 1065, "stage"},  // beyond the visible area
    };
    for (const Case& c : cases) EXPECT_EQ(targetAt(c.x, c.y), c.expected) << c.x << "," << c.y;
    EXPECT_TRUE(trap->hitTestPoint(5, 900));

    trap->setMouseEnabled(false);  // a disabled trap lets presses through
    EXPECT_EQ(targetAt(105, 105), "button");
    trap->setMouseEnabled(true);
    trap->setX(-3000);  // and so does one parked off the screen
    EXPECT_EQ(targetAt(105, 105), "button");
    trap->setX(0);
    trap->setVisible(false);
    EXPECT_EQ(targetAt(105, 105), "button");
}

TEST_F(HitFixture, TouchPointFindsWhereAPressReachesANodeOrNowhere) {
    std::optional<Point> onButton = stage.touchPoint(*button);
    ASSERT_TRUE(onButton);  // the centre is transparent: a point on the opaque half
    EXPECT_LT(onButton->x, 120);
    EXPECT_TRUE(stage.touchPoint(*picture));  // a picture reaches its container
    EXPECT_TRUE(stage.touchPoint(*panel));

    auto parked = square(-3000, 100, 10, "parked");  // a part parked off the screen
    panel->addChild(parked);
    std::optional<Point> onPanel = stage.touchPoint(*panel);
    ASSERT_TRUE(onPanel);
    EXPECT_TRUE(stage.visibleArea().contains(*onPanel)) << onPanel->x;
    EXPECT_FALSE(stage.touchPoint(*parked));
    panel->removeChild(parked.get());

    button->setMouseEnabled(false);
    button->setMouseChildren(false);
    EXPECT_FALSE(stage.touchPoint(*button));  // its presses go to the panel below

    auto cover = square(0, 0, 400, "cover");
    auto coverClip = std::make_shared<MovieClip>();
    coverClip->addChild(cover);
    stage.addChild(coverClip);
    EXPECT_FALSE(stage.touchPoint(*panel));  // covered everywhere
    EXPECT_FALSE(stage.touchPoint(*square(0, 0, 10, "offStage")));
}

TEST_F(HitFixture, LaterChildrenAreHitFirst) {
    auto top = std::make_shared<MovieClip>();
    top->setName("top");
    top->addChild(square(100, 100, 10, "topArt"));
    stage.addChild(top);
    EXPECT_EQ(targetAt(105, 105), "top");
    stage.setChildIndex(top.get(), 0);
    EXPECT_EQ(targetAt(105, 105), "button");
}

TEST(BitmapDataTest, BadSizesAndOutOfRangeAccessAreHarmless) {
    BitmapData negative(-5, 10);
    EXPECT_TRUE(negative.empty());
    BitmapData huge(100000, 100000);
    EXPECT_TRUE(huge.empty());
    BitmapData wrongBuffer(2, 2, std::vector<std::uint8_t>(3));
    EXPECT_TRUE(wrongBuffer.empty());
    BitmapData ok(2, 2, 0xff102030);
    std::uint64_t v = ok.version();
    ok.setPixel32(5, 5, 0);
    ok.fillRect(-10, -10, 11, 11, 0x80ffffff);
    EXPECT_EQ(ok.getPixel32(0, 0), 0x80ffffffu);
    EXPECT_EQ(ok.getPixel32(1, 1), 0xff102030u);
    EXPECT_EQ(ok.getPixel32(-1, 0), 0u);
    EXPECT_GT(ok.version(), v);
}

}  // namespace
}  // namespace tnd
