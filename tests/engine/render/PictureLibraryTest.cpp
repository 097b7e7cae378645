#include "engine/data/Log.h"
#include "engine/display/BitmapData.h"
#include "engine/render/BoxBlur.h"
#include "engine/render/PictureAtlas.h"
#include "engine/render/PictureLibrary.h"
#include "engine/render/PngPicture.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace tnd {
namespace {

namespace fs = std::filesystem;

const char* const kDot = "<svg xmlns='http://www.w3.org/2000/svg' width='40' height='20'>"
                         "<rect x='0' y='0' width='20' height='20' fill='#FF0000'/></svg>";

class PictureLibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("tnd_pictures_" + std::to_string(SDL_GetPerformanceCounter()));
        fs::create_directories(dir / "atlas");
        write("Dot", kDot);
        Log::setVerbose(true);
        Log::setSink([this](const std::string& line) { log += line + "\n"; });
    }
    void TearDown() override {
        Log::setSink({});
        Log::setVerbose(false);
        fs::remove_all(dir);
    }
    void write(const std::string& name, const std::string& svg) { std::ofstream(dir / (name + ".svg")) << svg; }
    std::string read(const std::string& name) {
        std::ifstream in(dir / (name + ".svg"));
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // An atlas as the build makes it: each form drawn at run time, saved as PNG and indexed.
    void makeAtlas(const std::vector<PictureForm>& forms) {
        Diagnostics none;
        PictureLibrary runTime(dir.string(), none);
        std::map<PictureForm, PictureAtlas::Entry> entries;
        for (const PictureForm& form : forms) {
            std::shared_ptr<BitmapData> picture = runTime.get(form.name, form.scale, form.blur);
            ASSERT_TRUE(picture) << none.format();
            std::string error;
            ASSERT_TRUE(PngPicture::write(atlasDir() + "/" + form.fileName(), *picture, error)) << error;
            entries[form] = {form, picture->width(), picture->height(), PictureAtlas::hashOf(read(form.name))};
        }
        std::ofstream(dir / "atlas" / PictureAtlas::kIndexFile) << PictureAtlas::formatIndex(1, entries);
    }
    std::string atlasDir() const { return (dir / "atlas").string(); }

    fs::path dir;
    Diagnostics diagnostics;
    std::string log;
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

TEST_F(PictureLibraryTest, BadNamesAndFilesAreReportedOnceWithTheirLineAndGiveNothing) {
    write("Broken", "this is not an svg");
    write("Unclosed", "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'>\n"
                      "<rect width='10' height='10' fill='#00FF00'/>\n<rect width='5'></g>\n</svg>\n");
    PictureLibrary library(dir.string(), diagnostics);
    EXPECT_EQ(library.get("Missing"), nullptr);
    EXPECT_EQ(library.get("Missing"), nullptr);
    EXPECT_EQ(library.get("../Dot"), nullptr);
    EXPECT_EQ(library.get("Unclosed"), nullptr);
    ASSERT_EQ(diagnostics.items.size(), 3u) << diagnostics.format();
    EXPECT_NE(diagnostics.items[0].file.find("Missing.svg"), std::string::npos);
    EXPECT_NE(diagnostics.items[2].file.find("Unclosed.svg"), std::string::npos);
    EXPECT_EQ(diagnostics.items[2].line, 3);

    // Larger than a picture may be at that scale: refused before it is rasterised.
    write("Huge", "<svg xmlns='http://www.w3.org/2000/svg' width='1100' height='1100'/>");
    EXPECT_EQ(library.get("Huge", 8), nullptr);
    ASSERT_EQ(diagnostics.items.size(), 4u) << diagnostics.format();
    EXPECT_NE(diagnostics.items[3].message.find("8800x8800"), std::string::npos);

    // The data check: every unreadable file, and the forms the art asks for that are too large.
    diagnostics.items.clear();
    EXPECT_EQ(library.checkAll({{"Huge", 8, 0}, {"Dot", 8, 0}}), 4);
    ASSERT_EQ(diagnostics.items.size(), 3u) << diagnostics.format();
    EXPECT_NE(diagnostics.items[0].file.find("Broken.svg"), std::string::npos);
    EXPECT_EQ(diagnostics.items[0].line, 1);
    EXPECT_EQ(diagnostics.items[1].line, 3);
    EXPECT_NE(diagnostics.items[2].message.find("'Huge' at scale 8 is too large"), std::string::npos);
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

// A form found in the atlas is what the run-time rasteriser makes of the same
// form; forms the atlas lacks, or whose SVG changed since, are made at run time.
TEST_F(PictureLibraryTest, AtlasFormsEqualTheRunTimeOnesAndOthersFallBack) {
    write("Ring", "<svg xmlns='http://www.w3.org/2000/svg' width='30' height='30'><circle cx='15' cy='15' r='12' "
                  "fill='none' stroke='#3366CC' stroke-width='4' opacity='0.7'/></svg>");
    const std::vector<PictureForm> inAtlas = {{"Dot", 1, 0}, {"Ring", 1, 0}, {"Ring", 2.5, 0}, {"Ring", 1, 3}};
    makeAtlas(inAtlas);
    write("Dot", std::string(kDot) + "\n");  // changed after the atlas was made

    PictureLibrary atlas(dir.string(), diagnostics, atlasDir());
    PictureLibrary runTime(dir.string(), diagnostics);
    for (const PictureForm& form : std::vector<PictureForm>{{"Ring", 1, 0}, {"Ring", 2.5, 0}, {"Ring", 1, 3}}) {
        SCOPED_TRACE(form.describe());
        log.clear();
        std::shared_ptr<BitmapData> loaded = atlas.get(form.name, form.scale, form.blur);
        EXPECT_EQ(log, "") << "found in the atlas";
        std::shared_ptr<BitmapData> drawn = runTime.get(form.name, form.scale, form.blur);
        ASSERT_TRUE(loaded && drawn);
        EXPECT_EQ(loaded->width(), drawn->width());
        EXPECT_EQ(loaded->height(), drawn->height());
        EXPECT_DOUBLE_EQ(loaded->scale(), drawn->scale());
        EXPECT_DOUBLE_EQ(loaded->unitWidth(), 30);
        EXPECT_TRUE(loaded->pixels() == drawn->pixels());
    }

    log.clear();
    std::shared_ptr<BitmapData> notInAtlas = atlas.get("Ring", 2, 0);
    ASSERT_TRUE(notInAtlas);
    EXPECT_EQ(notInAtlas->width(), 60);
    EXPECT_NE(log.find("'Ring' at scale 2: not in the picture atlas; rasterised at run time"), std::string::npos)
        << log;
    log.clear();
    ASSERT_TRUE(atlas.get("Ring", 2.5, 2));
    EXPECT_NE(log.find("blurred at run time"), std::string::npos) << log;
    log.clear();
    ASSERT_TRUE(atlas.get("Dot"));
    EXPECT_NE(log.find("its SVG changed"), std::string::npos) << log;
    EXPECT_TRUE(diagnostics.empty()) << diagnostics.format();
}

// Atlas forms are answered at once and decoded on a worker; a file that turns
// out unreadable only then is drawn at run time instead, with the same pixels.
TEST_F(PictureLibraryTest, AtlasFormsArriveOnFirstUseAndADamagedFileFallsBack) {
    write("Ring", "<svg xmlns='http://www.w3.org/2000/svg' width='30' height='30'><circle cx='15' cy='15' r='12' "
                  "fill='#3366CC'/></svg>");
    makeAtlas({{"Dot", 1, 0}, {"Ring", 2, 0}, {"Ring", 1, 3}});
    for (const char* file : {"Ring@2x.png", "Ring@1x_blur3.png"}) std::ofstream(dir / "atlas" / file) << "damaged";

    PictureLibrary atlas(dir.string(), diagnostics, atlasDir());
    PictureLibrary runTime(dir.string(), diagnostics);
    for (const PictureForm& form : std::vector<PictureForm>{{"Dot", 1, 0}, {"Ring", 2, 0}, {"Ring", 1, 3}}) {
        SCOPED_TRACE(form.describe());
        log.clear();
        std::shared_ptr<BitmapData> loaded = atlas.get(form.name, form.scale, form.blur);
        std::shared_ptr<BitmapData> drawn = runTime.get(form.name, form.scale, form.blur);
        ASSERT_TRUE(loaded && drawn);
        EXPECT_EQ(loaded->width(), drawn->width()) << "the size comes from the index";
        EXPECT_TRUE(loaded->pixels() == drawn->pixels());
        EXPECT_TRUE(loaded->pixelsReady());
        const bool damaged = form.name == "Ring";
        EXPECT_EQ(log.find("drawn at run time") != std::string::npos, damaged) << log;
    }
    EXPECT_TRUE(diagnostics.empty()) << diagnostics.format();
}

// The data check warns about every form the atlas lacks or holds from an
// older SVG, and says so plainly when there is no atlas at all.
TEST_F(PictureLibraryTest, CheckReportsAStaleOrMissingAtlas) {
    write("Ring", "<svg xmlns='http://www.w3.org/2000/svg' width='30' height='30'/>");
    makeAtlas({{"Dot", 1, 0}, {"Ring", 1, 0}, {"Ring", 2, 0}});
    EXPECT_EQ(PictureLibrary(dir.string(), diagnostics, atlasDir()).checkAll({{"Ring", 2, 0}}), 2);
    EXPECT_TRUE(diagnostics.empty()) << diagnostics.format();

    write("Dot", std::string(kDot) + "\n");
    fs::remove(dir / "atlas" / "Ring@2x.png");
    PictureLibrary(dir.string(), diagnostics, atlasDir()).checkAll({{"Ring", 2, 0}, {"Ring", 1, 4}});
    ASSERT_EQ(diagnostics.items.size(), 3u) << diagnostics.format();
    for (const Diagnostic& d : diagnostics.items) EXPECT_TRUE(d.warning) << d.message;
    EXPECT_NE(diagnostics.items[0].message.find("'Dot' is out of date"), std::string::npos);
    EXPECT_NE(diagnostics.items[1].message.find("'Ring' blurred by 4 is not in the picture atlas"), std::string::npos);
    EXPECT_NE(diagnostics.items[2].message.find("'Ring' at scale 2 has no readable file"), std::string::npos);

    diagnostics.items.clear();
    fs::remove_all(dir / "atlas");
    PictureLibrary(dir.string(), diagnostics, atlasDir()).checkAll();
    ASSERT_EQ(diagnostics.items.size(), 1u) << diagnostics.format();
    EXPECT_NE(diagnostics.items[0].message.find("no picture atlas"), std::string::npos);
    EXPECT_NE(diagnostics.items[0].message.find("the build makes it"), std::string::npos);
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
