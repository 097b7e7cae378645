#include "support/screen/ScreenFixture.h"

#include <filesystem>

#include "core/RecordKeys.h"
#include "engine/display/Bitmap.h"
#include "engine/render/PictureLibrary.h"
#include "engine/render/VideoOutput.h"
#include "home/Gauge.h"
#include "home/JewelBoard.h"
#include "support/BackBufferPixel.h"

#include <SDL.h>

namespace tnd::test {
namespace {

// Draws panels in their looks and the eighteen jewels with their silhouettes
// on SDL's software renderer, saves the picture as screens/jewel_panels.png
// (in the test's working folder) to be looked at, and checks a few pixels:
// every jewel shows its own colour at its centre, a locked panel shows the
// slate silhouette instead.
class JewelBoardPictureTest : public ScreenFixture {
protected:
    std::shared_ptr<JewelBoard> panel(int32_t no, int32_t lv, bool unlocked, double y) {
        saveData().list(rec::lv).at(static_cast<size_t>(no)) = lv;
        std::shared_ptr<JewelBoard> board = create<JewelBoard>("JewelBoard");
        board->setX(20);
        board->setY(y);
        board->gauge->_set(no, 0, 0);
        board->kaihouFlg = unlocked ? 1 : 2;
        board->_set(no, lv, 0);
        return board;
    }
    uint32_t pixel(int x, int y) {
        return backBufferPixel(video, x, y);
    }
    static int red(uint32_t c) { return int(c >> 16); }
    static int green(uint32_t c) { return int(c >> 8 & 0xFF); }
    static int blue(uint32_t c) { return int(c & 0xFF); }

    VideoOutput video;
};

TEST_F(JewelBoardPictureTest, PanelsAndJewelsLookAsDesigned) {
    std::shared_ptr<JewelBoard> open = panel(1, 25, true, 20);
    open->gauge->_play_loop(700.0);
    panel(2, 1, false, 110);
    std::shared_ptr<JewelBoard> affordable = panel(9, 1, false, 200);
    affordable->lvup->gotoAndStop(3);
    panel(3, 1000, true, 290);
    std::shared_ptr<JewelBoard> levelling = panel(12, 57, true, 380);
    levelling->gauge->_play_loop(20000.0);
    levelling->lvUpJewel();
    for (int tick = 0; tick < 5; ++tick) levelling->play_loop();

    for (int32_t no = 1; no <= 18; ++no) {
        const double x = 40 + ((no - 1) % 9) * 70;
        const double y = 520 + ((no - 1) / 9) * 150;
        std::shared_ptr<MovieClip> jewel = main().platform.art.create("Jewel_spin" + std::to_string(no));
        jewel->gotoAndStop(1);
        jewel->setX(x);
        jewel->setY(y);
        stage().addChild(jewel);
        auto silhouette = std::make_shared<Bitmap>(main().platform.pictures.get("kakushi" + std::to_string(no)));
        silhouette->setX(x - 30);
        silhouette->setY(y + 40);
        stage().addChild(silhouette);
    }

    VideoConfig config;
    config.headless = true;
    config.windowWidth = 640;
    config.windowHeight = 960;
    config.driverName = "software";
    std::string error;
    ASSERT_TRUE(video.open(config, error)) << error;
    video.draw(stage());
    std::filesystem::create_directories("screens");
    ASSERT_TRUE(video.saveScreenshot("screens/jewel_panels.png", error)) << error;

    // The ruby of the open panel is red, the locked panel's silhouette slate.
    const uint32_t ruby = pixel(20 + 44 + 6, 20 + 43 + 6);
    EXPECT_GT(red(ruby), green(ruby) + 60) << std::hex << ruby;
    const uint32_t slate = pixel(20 + 44 + 12, 110 + 43 + 12);
    EXPECT_LT(red(slate), 130) << std::hex << slate;
    EXPECT_GT(blue(slate), red(slate)) << std::hex << slate;
    // The sapphire of the sheet is blue, the emerald green.
    const uint32_t sapphire = pixel(110 + 4, 520 + 8);
    EXPECT_GT(blue(sapphire), red(sapphire) + 60) << std::hex << sapphire;
    const uint32_t emerald = pixel(180 + 4, 520 + 8);
    EXPECT_GT(green(emerald), red(emerald) + 60) << std::hex << emerald;
}

}  // namespace
}  // namespace tnd::test
