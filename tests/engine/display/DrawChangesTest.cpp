#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "engine/display/Bitmap.h"
#include "engine/display/DrawChanges.h"
#include "engine/display/MovieClip.h"
#include "engine/display/Shape.h"
#include "engine/display/Stage.h"
#include "engine/display/TextField.h"

namespace tnd {
namespace {

// A small tree with one node of each kind, built before counting starts.
struct Tree {
    Tree() {
        for (auto node : {std::shared_ptr<DisplayObject>(bitmap), std::shared_ptr<DisplayObject>(text),
                          std::shared_ptr<DisplayObject>(shape), std::shared_ptr<DisplayObject>(other)})
            sprite->addChild(node);
        shape->fillRect(0, 0, 10, 10, 0xFF0000);
        stage.addChild(sprite);
    }
    Stage stage;
    std::shared_ptr<Sprite> sprite = std::make_shared<Sprite>();
    std::shared_ptr<Bitmap> bitmap = std::make_shared<Bitmap>(std::make_shared<BitmapData>(4, 4, 0xFF00FF00));
    std::shared_ptr<TextField> text = std::make_shared<TextField>();
    std::shared_ptr<Shape> shape = std::make_shared<Shape>();
    std::shared_ptr<Sprite> other = std::make_shared<Sprite>();
};

std::uint64_t changesOf(const std::function<void()>& action) {
    const std::uint64_t before = DrawChanges::count();
    action();
    return DrawChanges::count() - before;
}

TEST(DrawChanges, ARealChangeCountsAndTheSameValueAgainDoesNot) {
    struct Case {
        const char* what;
        std::function<void(Tree&)> act;
        bool firstChanges;
        bool againChanges;
    };
    const std::shared_ptr<BitmapData> picture = std::make_shared<BitmapData>(2, 2, 0xFFFFFFFF);
    ColorTransform dark;
    dark.redMultiplier = 0.5;
    TextFormat big;
    big.size = 40;
    const Case cases[] = {
        {"x", [](Tree& t) { t.sprite->setX(10); }, true, false},
        {"x within the same 1/20 unit", [](Tree& t) { t.sprite->setX(0.04); }, false, false},
        {"y", [](Tree& t) { t.sprite->setY(-3.5); }, true, false},
        {"scaleX", [](Tree& t) { t.sprite->setScaleX(2); }, true, false},
        {"scaleY", [](Tree& t) { t.sprite->setScaleY(0.5); }, true, false},
        {"rotation", [](Tree& t) { t.sprite->setRotation(30); }, true, false},
        {"a full turn is the same rotation", [](Tree& t) { t.sprite->setRotation(360); }, false, false},
        {"alpha", [](Tree& t) { t.sprite->setAlpha(0.5); }, true, false},
        {"alpha above 1 is 1", [](Tree& t) { t.sprite->setAlpha(3); }, false, false},
        {"NaN is ignored", [](Tree& t) { t.sprite->setY(std::nan("")); }, false, false},
        {"visible", [](Tree& t) { t.bitmap->setVisible(false); }, true, false},
        {"colour transform", [&](Tree& t) { t.bitmap->setColorTransform(dark); }, true, false},
        {"mask", [](Tree& t) { t.sprite->setMask(t.shape); }, true, false},
        {"hit area", [](Tree& t) { t.sprite->setHitArea(t.other); }, true, false},
        {"mouseEnabled is not drawn", [](Tree& t) { t.sprite->setMouseEnabled(false); }, false, false},
        {"name is not drawn", [](Tree& t) { t.sprite->setName("n"); }, false, false},
        {"addChild of the top child", [](Tree& t) { t.sprite->addChild(t.other); }, false, false},
        {"addChild moves a child to the top", [](Tree& t) { t.sprite->addChild(t.bitmap); }, true, false},
        {"setChildIndex", [](Tree& t) { t.sprite->setChildIndex(t.other.get(), 0); }, true, false},
        {"removeChild", [](Tree& t) { t.sprite->removeChild(t.text.get()); }, true, false},
        {"text", [](Tree& t) { t.text->setText("1,000"); }, true, false},
        {"html text", [](Tree& t) { t.text->setHtmlText("<font color='#FF0000'>1</font>"); }, true, false},
        {"text format", [&](Tree& t) { t.text->setFormat(big); }, true, false},
        {"text box", [](Tree& t) { t.text->setBoxSize(50, 20); }, true, false},
        {"picture", [&](Tree& t) { t.bitmap->setBitmapData(picture); }, true, false},
        {"smoothing", [](Tree& t) { t.bitmap->setSmoothing(false); }, true, false},
        {"pixels", [](Tree& t) { t.bitmap->bitmapData()->fillRect(0, 0, 1, 1, 0); }, true, true},
        {"pixels outside the picture", [](Tree& t) { t.bitmap->bitmapData()->setPixel32(9, 9, 0); }, false, false},
        {"shape fill", [](Tree& t) { t.shape->fillCircle(5, 5, 5, 0x00FF00); }, true, true},
        {"shape clear", [](Tree& t) { t.shape->clear(); }, true, false},
    };
    for (const Case& c : cases) {
        Tree tree;
        EXPECT_EQ(changesOf([&] { c.act(tree); }) > 0, c.firstChanges) << c.what;
        EXPECT_EQ(changesOf([&] { c.act(tree); }) > 0, c.againChanges) << c.what << ", again";
    }
}

// A clip whose layer keys `part` at x = 5 on frames 1 and 3 and tweens to
// x = 5 again in between (its values repeat), and a second layer that tweens.
class ClipChanges : public ::testing::Test {
protected:
    void SetUp() override {
        auto timeline = std::make_shared<Timeline>(4);
        const int still = timeline->addLayer("still");
        const int moving = timeline->addLayer("moving");
        for (int frame : {1, 3}) {
            Keyframe k;
            k.frame = frame;
            k.x = 5;
            k.visible = true;
            k.easing = Easing::Linear;
            timeline->addKeyframe(still, k);
        }
        Keyframe from, to;
        from.frame = 1;
        from.rotation = 0;
        from.easing = Easing::Linear;
        to.frame = 4;
        to.rotation = 90;
        timeline->addKeyframe(moving, from);
        timeline->addKeyframe(moving, to);
        stillPart->setName("still");
        movingPart->setName("moving");
        clip->addChild(stillPart);
        clip->addChild(movingPart);
        clip->setTimeline(timeline);
        stage.addChild(clip);
        stage.tick();
    }
    std::uint64_t changesOverTicks(int n) {
        return changesOf([&] {
            for (int i = 0; i < n; ++i) stage.tick();
        });
    }
    Stage stage;
    std::shared_ptr<MovieClip> clip = std::make_shared<MovieClip>();
    std::shared_ptr<Sprite> stillPart = std::make_shared<Sprite>();
    std::shared_ptr<Sprite> movingPart = std::make_shared<Sprite>();
};

TEST_F(ClipChanges, AStoppedClipTicksWithoutChangeAndAPlayingOneOnlyForValuesThatMove) {
    clip->stop();
    EXPECT_EQ(changesOverTicks(10), 0u);
    EXPECT_EQ(clip->currentFrame(), 1);

    clip->play();
    EXPECT_GT(changesOverTicks(1), 0u);  // the rotation tweens
    // Without the moving layer's child, frames still change but nothing drawn does.
    clip->removeChild(movingPart.get());
    EXPECT_EQ(changesOverTicks(8), 0u);
    EXPECT_EQ(stillPart->x(), 5);
}

}  // namespace
}  // namespace tnd
