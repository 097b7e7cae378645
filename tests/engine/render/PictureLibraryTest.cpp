#include "engine/display/BitmapData.h"
#include "engine/render/BoxBlur.h"
#include "engine/render/PictureLibrary.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace tnd {
namespace {

namespace fs = std::filesystem;

class PictureLibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("tnd_pictures_" + std::to_string(SDL_GetPerformanceCounter()));
        fs::create_directories(dir);
        write("Dot", "<svg xmlns='http://www.w3.org/2000/svg' width='40' height='20'>"
                     "<rect x='0' y='0' width='20' height='20' fill='#FF0000'/></svg>");
    }
    void TearDown() override { fs::remove_all(dir); }
    void write(const std::string& name, const std::string& svg) { std::ofstream(dir / (name + ".svg")) << svg; }

    fs::path dir;
    Diagnostics diagnostics;
};

TEST_F(PictureLibraryTest, RasterisesOnceAndShares) {
    PictureLibrary library(dir.string(), diagnostics);
    std::shared_ptr<BitmapData> a = library.get("Dot");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->width(), 40);
    EXPECT_EQ(a->height(), 20);
    EXPECT_EQ(a->getPixel32(5, 5), 0xFFFF0000u);
    EXPECT_EQ(a->alphaAt(30, 5), 0);
    EXPECT_EQ(library.get("Dot"), a);
    EXPECT_TRUE(diagnostics.empty()) << diagnostics.format();
}

TEST_F(PictureLibraryTest, ScaledPictureHasMorePixelsAndTheSameUnitSize) {
    PictureLibrary library(dir.string(), diagnostics);
    std::shared_ptr<BitmapData> big = library.get("Dot", 2.5);
    ASSERT_TRUE(big);
    EXPECT_EQ(big->width(), 100);
    EXPECT_EQ(big->height(), 50);
    EXPECT_DOUBLE_EQ(big->unitWidth(), 40);
    EXPECT_DOUBLE_EQ(big->unitHeight(), 20);
    EXPECT_NE(library.get("Dot"), big);
}

TEST_F(PictureLibraryTest, BadNamesAndFilesAreReportedOnceAndGiveNothing) {
    write("Broken", "this is not an svg");
    write("Fancy", "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'>\n"
                   "<rect width='10' height='10' fill='#00FF00'/>\n<text x='0' y='5'>hi</text></svg>");
    PictureLibrary library(dir.string(), diagnostics);
    EXPECT_EQ(library.get("Missing"), nullptr);
    EXPECT_EQ(library.get("Missing"), nullptr);
    EXPECT_EQ(library.get("../Dot"), nullptr);
    EXPECT_EQ(library.get("Broken"), nullptr);
    EXPECT_EQ(diagnostics.items.size(), 3u) << diagnostics.format();
    EXPECT_NE(diagnostics.items[0].file.find("Missing.svg"), std::string::npos);

    // Larger than a picture may be at that scale: refused before it is rasterised.
    write("Huge", "<svg xmlns='http://www.w3.org/2000/svg' width='1100' height='1100'/>");
    EXPECT_EQ(library.get("Huge", 8), nullptr);
    ASSERT_EQ(diagnostics.items.size(), 4u) << diagnostics.format();
    EXPECT_NE(diagnostics.items[3].message.find("too large: 8800x8800"), std::string::npos);
    fs::remove(dir / "Huge.svg");

    diagnostics.items.clear();
    EXPECT_EQ(library.checkAll(), 3);
    ASSERT_EQ(diagnostics.items.size(), 1u) << diagnostics.format();  // Broken is known already
    EXPECT_TRUE(diagnostics.items[0].warning);
    EXPECT_EQ(diagnostics.items[0].line, 3);
}

TEST_F(PictureLibraryTest, BlurredFormIsSeparateAndSoft) {
    PictureLibrary library(dir.string(), diagnostics);
    std::shared_ptr<BitmapData> sharp = library.get("Dot");
    std::shared_ptr<BitmapData> soft = library.get("Dot", 1, 3);
    ASSERT_TRUE(soft);
    EXPECT_NE(soft, sharp);
    EXPECT_EQ(sharp->alphaAt(22, 10), 0);
    EXPECT_GT(soft->alphaAt(22, 10), 0);
    EXPECT_LT(soft->alphaAt(19, 10), 255);
    EXPECT_EQ(soft->getPixel32(22, 10) & 0xFFFFFF, 0xFF0000u);  // no dark fringe
}

TEST(BoxBlur, KeepsFlatAreasAndSpreadsAPoint) {
    BitmapData flat(16, 16, 0xFF336699);
    BoxBlur::apply(flat, 2);
    EXPECT_EQ(flat.getPixel32(0, 0), 0xFF336699u);
    EXPECT_EQ(flat.getPixel32(8, 8), 0xFF336699u);

    BitmapData point(21, 21, 0);
    point.setPixel32(10, 10, 0xFFFFFFFF);
    const uint64_t before = point.version();
    BoxBlur::apply(point, 1, 1);
    EXPECT_GT(point.version(), before);
    EXPECT_GT(point.alphaAt(11, 11), 0);
    EXPECT_EQ(point.alphaAt(12, 10), 0);
    EXPECT_EQ(point.alphaAt(10, 10), point.alphaAt(9, 9));
    BoxBlur::apply(point, 0);  // radius 0 leaves it alone
    EXPECT_EQ(point.alphaAt(12, 10), 0);
}

}  // namespace
}  // namespace tnd
