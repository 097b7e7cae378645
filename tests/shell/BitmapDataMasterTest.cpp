#include "shell/BitmapDataMaster.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/data/Diagnostics.h"
#include "engine/display/BitmapData.h"
#include "engine/render/PictureLibrary.h"

namespace tnd {
namespace {

namespace fs = std::filesystem;

const std::string kPictures = std::string(TND_SOURCE_ASSET_DIR) + "/pictures";

bool fullyTransparent(const BitmapData& p) {
    for (int y = 0; y < p.height(); ++y)
        for (int x = 0; x < p.width(); ++x)
            if (p.alphaAt(x, y) != 0) return false;
    return true;
}

// Level i shows the full picture's columns left of width * i / levels and
// nothing to their right.
void expectCut(const BitmapData& level, const BitmapData& full, int i, int levels) {
    ASSERT_EQ(level.width(), full.width());
    ASSERT_EQ(level.height(), full.height());
    const int shown = full.width() * i / levels;
    for (int y = 0; y < full.height(); ++y)
        for (int x = 0; x < full.width(); ++x) {
            const std::uint32_t expected = x < shown ? full.getPixel32(x, y) : 0;
            ASSERT_EQ(level.getPixel32(x, y), expected) << "level " << i << " at " << x << "," << y;
        }
}

class BitmapDataMasterTest : public ::testing::Test {
protected:
    Diagnostics diagnostics;
    PictureLibrary pictures{kPictures, diagnostics};
};

TEST_F(BitmapDataMasterTest, GaugeLevelsAreLeftPartsOfTheFullGaugeAndShared) {
    BitmapDataMaster master(pictures);
    std::shared_ptr<BitmapData> full = pictures.get("g_bit");
    std::shared_ptr<BitmapData> miniFull = pictures.get("mg_bit");
    ASSERT_TRUE(full && miniFull) << diagnostics.format();

    for (int i : {1, 37, 99, 100}) expectCut(*master.gauge_mask(i), *full, i, 100);
    for (int i : {1, 7, 19, 20}) expectCut(*master.mini_gauge_mask(i), *miniFull, i, 20);

    // Two panels at the same level get the same buffer.
    EXPECT_EQ(master.gauge_mask(42), master.gauge_mask(42));
    EXPECT_EQ(master.mini_gauge_mask(5), master.mini_gauge_mask(5));

    // Level 0 of either gauge is a transparent picture of the gauge's size;
    // a negative level is level 0, a level beyond the last the full gauge.
    for (const auto& zero : {master.gauge_mask(0), master.mini_gauge_mask(0)}) {
        EXPECT_FALSE(zero->empty());
        EXPECT_TRUE(fullyTransparent(*zero));
    }
    EXPECT_EQ(master.gauge_mask(-3), master.gauge_mask(0));
    EXPECT_EQ(master.mini_gauge_mask(-1), master.mini_gauge_mask(0));
    EXPECT_EQ(master.gauge_mask(250), master.gauge_mask(100));
    EXPECT_EQ(master.mini_gauge_mask(21), master.mini_gauge_mask(20));
    EXPECT_TRUE(diagnostics.empty()) << diagnostics.format();
}

TEST_F(BitmapDataMasterTest, EveryPictureOfTheCacheLoadsOnceAndIsShared) {
    BitmapDataMaster master(pictures);
    auto check = [&](const std::shared_ptr<BitmapData>& a, const std::shared_ptr<BitmapData>& again,
                     const std::string& name) {
        ASSERT_TRUE(a) << name;
        EXPECT_FALSE(a->empty()) << name;
        EXPECT_EQ(a, again) << name;
    };
    for (int n = 1; n <= 12; ++n)
        check(master.kyoukaItemlBitmapdata(n), master.kyoukaItemlBitmapdata(n), "KI" + std::to_string(n));
    for (int n = 1; n <= 7; ++n)
        check(master.bokashiJewelBitmapdata(n), master.bokashiJewelBitmapdata(n), "Bo" + std::to_string(n));
    for (int n = 0; n <= 17; ++n)
        check(master.spinJewelBitmapdata(n), master.spinJewelBitmapdata(n), "Sho" + std::to_string(n));
    for (int n = 1; n <= 5; ++n) check(master.uiBitmapdata(n), master.uiBitmapdata(n), "U" + std::to_string(n));
    EXPECT_TRUE(diagnostics.empty()) << diagnostics.format();

    // Icons of one kind share a size; the blurred jewels are softer than their art.
    EXPECT_EQ(master.kyoukaItemlBitmapdata(1)->width(), master.kyoukaItemlBitmapdata(12)->width());
    EXPECT_EQ(master.spinJewelBitmapdata(0)->width(), master.spinJewelBitmapdata(17)->width());
    EXPECT_NE(master.bokashiJewelBitmapdata(2)->pixels(), pictures.get("Bo2")->pixels());
    // Neighbouring spin pictures differ: the sequence moves.
    EXPECT_NE(master.spinJewelBitmapdata(0)->pixels(), master.spinJewelBitmapdata(1)->pixels());
}

TEST_F(BitmapDataMasterTest, MissingPicturesGiveEmptyResultsAndAreReported) {
    const fs::path empty = fs::temp_directory_path() / ("tnd_no_pictures_" + std::to_string(SDL_GetPerformanceCounter()));
    fs::create_directories(empty);
    Diagnostics problems;
    PictureLibrary none(empty.string(), problems);
    BitmapDataMaster master(none);
    EXPECT_TRUE(master.gauge_mask(50)->empty());
    EXPECT_TRUE(master.mini_gauge_mask(3)->empty());
    EXPECT_EQ(master.kyoukaItemlBitmapdata(4), nullptr);
    EXPECT_TRUE(problems.hasErrors());
    fs::remove_all(empty);
}

}  // namespace
}  // namespace tnd
