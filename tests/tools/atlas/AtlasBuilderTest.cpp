#include "AtlasBuilder.h"

#include "engine/render/PictureAtlas.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace tnd {
namespace {

namespace fs = std::filesystem;

std::string square(const char* colour) {
    return std::string("<svg xmlns='http://www.w3.org/2000/svg' width='12' height='8'><rect width='6' height='8' "
                       "fill='") +
           colour + "'/></svg>";
}

class AtlasBuilderTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("tnd_atlas_builder_" + std::to_string(SDL_GetPerformanceCounter()));
        fs::create_directories(dir / "pictures");
        write("A", square("#FF0000"));
        write("B", square("#00FF00"));
    }
    void TearDown() override { fs::remove_all(dir); }
    void write(const std::string& name, const std::string& svg) {
        std::ofstream(dir / "pictures" / (name + ".svg")) << svg;
    }
    AtlasBuilder::Result build(const std::vector<PictureForm>& forms, uint64_t renderer = 7) {
        return AtlasBuilder((dir / "pictures").string(), atlasDir(), renderer).build(forms, problems);
    }
    std::string atlasDir() const { return (dir / "atlas").string(); }
    // The index as the game reads it.
    PictureAtlas atlas() {
        PictureAtlas atlas;
        std::string error;
        EXPECT_TRUE(atlas.open(atlasDir(), error)) << error;
        return atlas;
    }
    static void expect(const AtlasBuilder::Result& r, int drawn, int kept, int removed) {
        EXPECT_EQ(r.drawn, drawn);
        EXPECT_EQ(r.kept, kept);
        EXPECT_EQ(r.removed, removed);
    }

    fs::path dir;
    Diagnostics problems;
};

// Only what changed is drawn again: a changed SVG, a lost file, another
// build of the tool; forms no longer asked for lose their files.
TEST_F(AtlasBuilderTest, DrawsOnlyWhatChanged) {
    const std::vector<PictureForm> forms = {{"A", 1, 0}, {"A", 2, 0}, {"B", 1, 0}, {"B", 1, 2}};
    expect(build(forms), 4, 0, 0);
    ASSERT_EQ(atlas().entries().size(), 4u);
    EXPECT_EQ(atlas().find({"A", 2, 0})->width, 24);
    expect(build(forms), 0, 4, 0);

    write("A", square("#0000FF"));
    expect(build(forms), 2, 2, 0);
    EXPECT_EQ(atlas().find({"A", 1, 0})->sourceHash, PictureAtlas::hashOf(square("#0000FF")));

    fs::remove(dir / "atlas" / "B@1x_blur2.png");
    expect(build(forms), 1, 3, 0);
    expect(build(forms, 8), 4, 0, 0);

    expect(build({{"A", 1, 0}, {"B", 1, 0}}, 8), 0, 2, 2);
    EXPECT_FALSE(fs::exists(dir / "atlas" / "A@2x.png"));
    EXPECT_EQ(atlas().entries().size(), 2u);
    EXPECT_TRUE(problems.empty()) << problems.format();
}

TEST_F(AtlasBuilderTest, AnUnreadablePictureIsReportedAndLeftOut) {
    write("C", "<svg xmlns='http://www.w3.org/2000/svg' width='4' height='4'>\n<rect></g>\n</svg>");
    expect(build({{"A", 1, 0}, {"C", 1, 0}, {"C", 2, 0}}), 1, 0, 0);
    ASSERT_FALSE(problems.items.empty());
    EXPECT_NE(problems.items[0].file.find("C.svg"), std::string::npos);
    EXPECT_EQ(problems.items[0].line, 2);
    EXPECT_TRUE(atlas().find({"A", 1, 0}));
    EXPECT_FALSE(atlas().find({"C", 1, 0}));
}

}  // namespace
}  // namespace tnd
