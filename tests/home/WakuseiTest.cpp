#include "support/screen/ScreenFixture.h"

#include <cstdlib>
#include <string>

#include "engine/art/ArtParts.h"
#include "engine/display/Bitmap.h"
#include "engine/display/PointerEvent.h"
#include "engine/display/Shape.h"
#include "engine/render/VideoOutput.h"
#include "home/FlyJewel.h"
#include "home/MoveChibi.h"
#include "home/MoveHeri.h"
#include "home/Taptree.h"
#include "home/Wakusei.h"

namespace tnd::test {
namespace {

// The largest zoom of the planet when the game screen is left.
constexpr double kLeavingZoom = 6.85;

class WakuseiTest : public ScreenFixture {
protected:
    WakuseiTest() {
        wakusei = create<Wakusei>("Wakusei");
        wakusei->setX(320);
        wakusei->setY(430);
        presses = wakusei->addEventListener(PointerEvent::DOWN, [this](Event& e) {
            ++count;
            reached = e.target();
        });
    }

    bool press(double x, double y) {
        const int before = count;
        reached = nullptr;
        stage().pointerDown(0, x, y);
        stage().pointerUp(0, x, y);
        return count > before && reached == wakusei.get();
    }

    std::shared_ptr<Wakusei> wakusei;
    Subscription presses;
    int count = 0;
    const EventDispatcher* reached = nullptr;
};

// Presses anywhere on the hidden area reach the planet itself, over the
// body, the tree and the empty sky around the crown; none outside it.
TEST_F(WakuseiTest, TakesPressesOnItsAreaAsAWhole) {
    ASSERT_NE(wakusei->tree, nullptr);
    EXPECT_FALSE(findPart(*wakusei, "toumei").visible());
    EXPECT_TRUE(press(320, 430));         // the body
    EXPECT_TRUE(press(320, 280));         // the crown
    EXPECT_TRUE(press(150, 100));         // sky inside the area
    EXPECT_FALSE(press(600, 430));        // beside it
    EXPECT_FALSE(press(320, 60));         // above it
}

// The body is rasterised for the leaving zoom: at its largest it still has
// a pixel for every screen pixel of a 640-wide stage shown 1:1.
TEST_F(WakuseiTest, BodyStaysSharpThroughTheZoom) {
    auto* body = requirePart<Bitmap>(*wakusei, "_in.hoshi.body");
    ASSERT_NE(body->bitmapData(), nullptr);
    EXPECT_GE(body->bitmapData()->scale(), kLeavingZoom);
}

// The inner art carries the body centred on the planet and the characters,
// hidden until the game scene shows them, with the looks the stages need:
// 8 helicopter stages, 7 pond stages; the lights fly 531-frame paths.
TEST_F(WakuseiTest, CarriesTheCharactersAndTheLights) {
    const DisplayObject& hoshi = findPart(*wakusei, "_in.hoshi");
    EXPECT_EQ(hoshi.x(), 0);
    EXPECT_EQ(hoshi.y(), 0);
    EXPECT_NEAR(hoshi.getBounds(wakusei.get()).x, -hoshi.width() / 2, 0.05);
    for (int i = 1; i <= 5; ++i) EXPECT_FALSE(findPart(*wakusei, "_in.chara_" + std::to_string(i)).visible()) << i;
    EXPECT_EQ(requirePart<MoveHeri>(*wakusei, "_in.chara_1")->totalFrames(), 8);
    EXPECT_EQ(requirePart<MovieClip>(*wakusei, "_in.chara_2")->totalFrames(), 7);
    for (const char* walker : {"_in.chara_4", "_in.chara_5"}) EXPECT_NE(requirePart<MoveChibi>(*wakusei, walker)->shadow, nullptr);
    FlyJewel* lights = wakusei->fly_houseki;
    ASSERT_NE(lights, nullptr);
    for (int32_t g = 1; g <= FlyJewel::kGroups; ++g) EXPECT_EQ(lights->group(g).clip->totalFrames(), FlyJewel::kLastFrame);
}

// Pictures of the planet to look at (not a check): the tree at stages 1, 3
// and 5, golden with a jewel growing, and at the end of the leaving zoom.
// Written only when TND_SCREENSHOT_DIR names a folder.
TEST_F(WakuseiTest, Screenshots) {
    const char* dir = std::getenv("TND_SCREENSHOT_DIR");
    if (!dir) GTEST_SKIP() << "set TND_SCREENSHOT_DIR to write the planet's pictures";
    VideoOutput video;
    VideoConfig config;
    config.headless = true;
    std::string error;
    ASSERT_TRUE(video.open(config, error)) << error;
    // The sky behind, and the jewel list's top edge where the scene's panels begin.
    auto sky = std::make_shared<Shape>();
    sky->fillRect(0, 0, 640, 960, 0x2A2662);
    stage().addChildAt(sky, 0);
    auto panels = std::make_shared<Shape>();
    panels->fillRect(0, 468, 640, 492, 0xFFF6E6);
    stage().addChild(panels);
    Taptree& tree = *wakusei->tree;
    tree._ugokasu();
    auto shoot = [&](const std::string& name) {
        video.draw(stage());
        ASSERT_TRUE(video.saveScreenshot(std::string(dir) + "/" + name, error)) << error;
        video.present();
    };
    for (int32_t stage : {1, 3, 5}) {
        for (int32_t i = 1; i <= Taptree::houseki_length; ++i) {
            tree.houseki_bitmap[static_cast<size_t>(i)] = nullptr;
            auto& slot = *tree.houseki[static_cast<size_t>(i)];
            if (DisplayObject* old = slot.getChildByName("picture")) slot.removeChild(old);
            tree._set(i, stage);
        }
        ticks(10);
        shoot("planet_stage" + std::to_string(stage) + ".png");
    }
    tree.gold_change();
    tree.rank_up_set(1, 5);
    tree.houseki_birth_anim_set();
    for (int i = 0; i < 6; ++i) {
        tree.play_loop();
        ticks(1);
    }
    shoot("planet_gold_growing.png");
    stage().removeChild(panels.get());
    wakusei->setScaleX(kLeavingZoom);
    wakusei->setScaleY(kLeavingZoom);
    shoot("planet_zoom.png");
}

}  // namespace
}  // namespace tnd::test
