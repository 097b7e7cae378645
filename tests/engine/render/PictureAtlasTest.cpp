#include "engine/display/BitmapData.h"
#include "engine/render/PictureAtlas.h"
#include "engine/render/PngPicture.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace tnd {
namespace {

namespace fs = std::filesystem;

using Entries = std::map<PictureForm, PictureAtlas::Entry>;

Entries someEntries() {
    Entries entries;
    for (const PictureForm& form : std::vector<PictureForm>{
             {"title_bg", 1, 0}, {"planet-3", 6.85, 0}, {"Bo1", 1, 3}, {"Bo1", 1.0 / 3, 2.5}, {"KI_1", 8, 64}})
        entries[form] = {form, 17, 9, PictureAtlas::hashOf(form.name)};
    return entries;
}

TEST(PictureAtlas, IndexReadsBackExactly) {
    const Entries written = someEntries();
    uint64_t renderer = 0;
    Entries read;
    std::string error;
    ASSERT_TRUE(PictureAtlas::parseIndex(PictureAtlas::formatIndex(0xF00DFACE12345678, written), renderer, read,
                                         error))
        << error;
    EXPECT_EQ(renderer, 0xF00DFACE12345678u);
    ASSERT_EQ(read.size(), written.size());
    for (const auto& [form, entry] : written) {
        SCOPED_TRACE(form.describe());
        ASSERT_TRUE(read.count(form)) << "the numbers read back to the same doubles";
        EXPECT_EQ(read[form].width, entry.width);
        EXPECT_EQ(read[form].height, entry.height);
        EXPECT_EQ(read[form].sourceHash, entry.sourceHash);
    }
    EXPECT_EQ(PictureForm::normalised("planet-3", 6.85).fileName(), "planet-3@6.85x.png");
    EXPECT_EQ(PictureForm::normalised("Bo1", 1, 3).fileName(), "Bo1@1x_blur3.png");
    EXPECT_EQ(PictureForm::normalised("title_bg").fileName(), "title_bg.png");
}

TEST(PictureAtlas, BadIndexNamesTheLine) {
    const std::string head = "tindralis picture atlas 1\nrenderer 00000000000000ff\n";
    const std::string good = "Dot 1 0 40 20 0123456789abcdef\n";
    struct Case {
        std::string text;
        std::string where;
    };
    for (const Case& c : std::vector<Case>{
             {"tindralis picture atlas 2\n", "line 1"},
             {"tindralis picture atlas 1\nrenderer xyz\n", "line 2"},
             {head + good + "Dot 1 0 40 20\n", "line 4"},
             {head + good + good, "line 4: 'Dot' is listed twice"},
             {head + "../Dot 1 0 40 20 0123456789abcdef\n", "line 3"},
             {head + "Dot 9 0 40 20 0123456789abcdef\n", "line 3"},
             {head + "Dot 1 -2 40 20 0123456789abcdef\n", "line 3"},
             {head + "Dot 1 0 0 20 0123456789abcdef\n", "line 3"},
             {head + "Dot 1 0 40 20 0123456789abcdef extra\n", "line 3"},
         }) {
        uint64_t renderer = 0;
        Entries entries;
        std::string error;
        EXPECT_FALSE(PictureAtlas::parseIndex(c.text, renderer, entries, error)) << c.text;
        EXPECT_EQ(error.rfind(c.where, 0), 0u) << error;
    }
}

TEST(PictureAtlas, LoadsAFormOnlyFromAnIntactFileOfItsSize) {
    const fs::path dir = fs::temp_directory_path() / ("tnd_atlas_" + std::to_string(SDL_GetPerformanceCounter()));
    fs::create_directories(dir);
    BitmapData picture(3, 2, 0x80FF8000, 2);
    picture.setPixel32(0, 0, 0);
    picture.setPixel32(1, 0, 0x01020304);
    std::string error;
    ASSERT_TRUE(PngPicture::write((dir / "Dot@2x.png").string(), picture, error)) << error;
    ASSERT_TRUE(PngPicture::write((dir / "Wrong.png").string(), picture, error)) << error;
    std::ofstream(dir / "Broken.png") << "not a png";
    std::ofstream(dir / PictureAtlas::kIndexFile)
        << "tindralis picture atlas 1\nrenderer 0000000000000001\nDot 2 0 3 2 0000000000000002\n"
           "Wrong 1 0 4 2 0000000000000003\nBroken 1 0 3 2 0000000000000004\nGone 1 0 3 2 0000000000000005\n";

    PictureAtlas atlas;
    ASSERT_TRUE(atlas.open(dir.string(), error)) << error;
    std::vector<uint8_t> loaded;
    ASSERT_TRUE(atlas.loadPixels(*atlas.find({"Dot", 2, 0}), loaded, error)) << error;
    EXPECT_TRUE(loaded == picture.pixels()) << "straight alpha survives, also at alpha 1";
    for (const char* name : {"Wrong", "Broken", "Gone"}) {
        error.clear();
        EXPECT_FALSE(atlas.loadPixels(*atlas.find({name, 1, 0}), loaded, error)) << name;
        EXPECT_NE(error.find(name), std::string::npos) << error;
    }
    EXPECT_EQ(atlas.find({"Dot", 1, 0}), nullptr);

    fs::remove(dir / PictureAtlas::kIndexFile);
    EXPECT_FALSE(atlas.open(dir.string(), error));
    EXPECT_TRUE(atlas.entries().empty());
    fs::remove_all(dir);
}

}  // namespace
}  // namespace tnd
