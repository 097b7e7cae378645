#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/art/ArtLibrary.h"

namespace tnd {
namespace {

namespace fs = std::filesystem;

// A temporary asset folder with one picture and one text file.
class ArtDiagnosticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("tnd_art_diag_" + std::to_string(::getpid()));
        fs::create_directories(dir_ / "pictures");
        fs::create_directories(dir_ / "text");
        std::ofstream(dir_ / "pictures" / "star.svg") << "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'/>";
        std::ofstream(dir_ / "text" / "two.txt") << "a\nb\n";
    }
    void TearDown() override { fs::remove_all(dir_); }

    Diagnostics load(const std::string& yaml) {
        Diagnostics out;
        library_.addFile("t.yaml", yaml, dir_.string(), out);
        library_.checkReferences((dir_ / "pictures").string(), out);
        return out;
    }

    fs::path dir_;
    ArtLibrary library_;
};

struct BrokenCase {
    const char* label;
    const char* yaml;
    int line;
    const char* message;  // part of the expected message
    bool warning;
};

const BrokenCase kBroken[] = {
    {"syntax", "A:\n  frames: 2\n  layers: [\n", 4, "YAML syntax", false},
    {"bad indentation", "A:\n  frames: 2\n layers: []\n", 3, "YAML syntax", false},
    {"not a mapping", "- a\n- b\n", 1, "must be a mapping", false},
    {"unknown symbol key", "A:\n  frames: 2\n  colour: red\n", 3, "unknown key 'colour'", true},
    {"unknown layer key", "A:\n  frames: 2\n  layers:\n    - {name: a, picture: star, size: 3}\n", 4,
     "unknown key 'size'", true},
    {"repeated key", "A:\n  frames: 2\n  frames: 3\n", 3, "appears twice", false},
    {"no frames", "A:\n  layers: []\n", 1, "has no 'frames'", false},
    {"frames not a number", "A:\n  frames: many\n", 2, "'frames' must be a whole number", false},
    {"zero frames", "A:\n  frames: 0\n", 2, "'frames' must be from 1", false},
    {"missing picture", "A:\n  frames: 1\n  layers:\n    - {name: a, picture: moon}\n", 4,
     "picture 'moon' not found", false},
    {"blur out of range", "A:\n  frames: 1\n  layers:\n    - {name: a, picture: star, blur: 65}\n", 4,
     "'blur' must be from 0 to 64", false},
    {"blur of a symbol", "B:\n  frames: 1\nA:\n  frames: 1\n  layers:\n    - {name: b, symbol: B, blur: 2}\n", 6,
     "'blur' is only for picture layers", false},
    {"picture name with a path", "A:\n  frames: 1\n  layers:\n    - {name: a, picture: ../star}\n", 4,
     "may only use letters", false},
    {"unknown symbol", "A:\n  frames: 1\n  layers:\n    - name: a\n      symbol: Nope\n", 4,
     "unknown symbol 'Nope'", false},
    {"two contents", "A:\n  frames: 1\n  layers:\n    - {name: a, picture: star, symbol: A}\n", 4,
     "exactly one of", false},
    {"layer name with a dot", "A:\n  frames: 1\n  layers:\n    - {name: a.b, picture: star}\n", 4,
     "must not be empty or contain '.'", false},
    {"two hit areas", "A:\n  frames: 1\n  layers:\n    - {name: a, picture: star, hit_area: true}\n"
     "    - {name: b, picture: star, hit_area: true}\n", 5, "'b' is a second hit area (layer 'a' is one)", false},
    {"layer without name", "A:\n  frames: 1\n  layers:\n    - {picture: star}\n", 4, "has no 'name'", false},
    {"duplicate layer", "A:\n  frames: 1\n  layers:\n    - {name: a, picture: star}\n    - {name: a, picture: star}\n",
     5, "two layers are named 'a'", false},
    {"key beyond frames", "A:\n  frames: 5\n  layers:\n    - name: a\n      picture: star\n      keys:\n"
     "        - {frame: 1, x: 0}\n        - {frame: 6, x: 1}\n", 8, "outside the symbol's frames 1..5", false},
    {"key frame zero", "A:\n  frames: 5\n  layers:\n    - name: a\n      picture: star\n      keys:\n"
     "        - {frame: 0, x: 0}\n", 7, "outside the symbol's frames", false},
    {"keys out of order", "A:\n  frames: 5\n  layers:\n    - name: a\n      picture: star\n      keys:\n"
     "        - {frame: 3, x: 0}\n        - {frame: 2, x: 1}\n", 8, "must come after frame 3", false},
    {"bad tween", "A:\n  frames: 5\n  layers:\n    - name: a\n      picture: star\n      keys:\n"
     "        - {frame: 1, x: 0, tween: bouncy}\n", 7, "'tween' must be", false},
    {"alpha out of range", "A:\n  frames: 1\n  layers:\n    - {name: a, picture: star, alpha: 2}\n", 4,
     "'alpha' must be from 0 to 1", false},
    {"child frame beyond child", "B:\n  frames: 3\nA:\n  frames: 2\n  layers:\n    - name: b\n      symbol: B\n"
     "      keys:\n        - {frame: 1, child_frame: 4}\n", 9, "child_frame 4 is beyond the 3 frames", false},
    {"child frame on picture", "A:\n  frames: 2\n  layers:\n    - name: a\n      picture: star\n      keys:\n"
     "        - {frame: 1, child_frame: 1}\n", 7, "only for symbol layers", false},
    {"action beyond frames", "A:\n  frames: 3\n  actions:\n    4: [stop]\n", 4, "outside frames 1..3", false},
    {"goto beyond frames", "A:\n  frames: 3\n  actions:\n    1: [{goto_and_stop: 9}]\n", 4, "frame 9 is outside", false},
    {"goto unknown label", "A:\n  frames: 3\n  actions:\n    1: [{goto_and_play: loop}]\n", 4, "no label 'loop'", false},
    {"label beyond frames", "A:\n  frames: 3\n  labels: {end: 7}\n", 3, "label 'end' at frame 7", false},
    {"unknown action", "A:\n  frames: 3\n  actions:\n    2: [jump]\n", 4, "'jump' is unknown", false},
    {"hide of a missing child", "A:\n  frames: 3\n  actions:\n    1: [{hide: toumei}]\n", 4,
     "names 'toumei', which is not a layer", false},
    {"show of a missing child", "A:\n  frames: 3\n  actions:\n    2: [stop, {show: boya}]\n", 4,
     "names 'boya', which is not a layer", false},
    {"show_self with a value", "A:\n  frames: 3\n  actions:\n    2: [{show_self: x}]\n", 4,
     "'show_self' is unknown", false},
    {"missing text file", "A:\n  frames: 1\n  layers:\n    - name: t\n      text: {text_file: text/none.txt}\n", 5,
     "text file 'text/none.txt' not found", false},
    {"text file outside assets", "A:\n  frames: 1\n  layers:\n    - name: t\n      text: {text_file: ../etc/passwd}\n",
     5, "inside the assets folder", false},
    {"bad colour", "A:\n  frames: 1\n  layers:\n    - name: t\n      text: {color: red}\n", 5, "must be a colour", false},
    {"outline not a mapping", "A:\n  frames: 1\n  layers:\n    - name: t\n      text: {outline: 2}\n", 5,
     "'outline' must be a mapping", false},
    {"outline width negative", "A:\n  frames: 1\n  layers:\n    - name: t\n      text:\n"
     "        outline: {color: \"#000000\", width: -1}\n", 6, "'width' must be from 0 to 50", false},
    {"outline bad colour", "A:\n  frames: 1\n  layers:\n    - name: t\n      text:\n"
     "        outline: {color: brown, width: 2}\n", 6, "'outline': 'color' must be a colour", false},
    {"outline unknown key", "A:\n  frames: 1\n  layers:\n    - name: t\n      text:\n"
     "        outline: {colour: \"#000000\"}\n", 6, "unknown key 'colour'", true},
    {"shadow alpha out of range", "A:\n  frames: 1\n  layers:\n    - name: t\n      text:\n"
     "        shadow:\n          color: \"#000000\"\n          alpha: 1.5\n", 8, "'alpha' must be from 0 to 1", false},
    {"shadow offset not a number", "A:\n  frames: 1\n  layers:\n    - name: t\n      text:\n"
     "        shadow: {x: 2, y: down}\n", 6, "'shadow': 'y' must be a number", false},
    {"shadow offset too far", "A:\n  frames: 1\n  layers:\n    - name: t\n      text:\n"
     "        shadow: {x: 900}\n", 6, "'x' must be from -50 to 50", false},
    {"bad fill", "A:\n  frames: 1\n  layers:\n    - name: s\n      shape:\n        - {rect: [0, 0, 10]}\n", 6,
     "takes a list of 4 numbers", false},
    {"symbol contains itself", "A:\n  frames: 1\n  layers:\n    - {name: me, symbol: A}\n", 4,
     "'A' contains itself (A > A)", false},
    {"cycle through others", "A:\n  frames: 1\n  layers:\n    - {name: b, symbol: B}\nB:\n  frames: 1\n  layers:\n"
     "    - {name: c, symbol: C}\nC:\n  frames: 1\n  layers:\n    - {name: a, symbol: A}\n", 12,
     "'A' contains itself (A > B > C > A)", false},
};

TEST_F(ArtDiagnosticsTest, BrokenSnippetsNameFileAndLine) {
    for (const BrokenCase& c : kBroken) {
        SCOPED_TRACE(c.label);
        library_ = ArtLibrary();
        Diagnostics out = load(c.yaml);
        ASSERT_FALSE(out.empty());
        bool found = false;
        for (const Diagnostic& d : out.items)
            if (d.message.find(c.message) != std::string::npos) {
                found = true;
                EXPECT_EQ(d.file, "t.yaml");
                EXPECT_EQ(d.line, c.line) << d.message;
                EXPECT_EQ(d.warning, c.warning) << d.message;
            }
        EXPECT_TRUE(found) << out.format();
    }
}

TEST_F(ArtDiagnosticsTest, SoundFileGivesNoDiagnostics) {
    Diagnostics out = load(
        "B:\n  frames: 4\nA:\n  frames: 10\n  labels: {loop: 3}\n  actions:\n    1: stop\n"
        "    9: [{goto_and_play: loop}, {hide: t}, {stop_child: b}]\n  layers:\n"
        "    - {name: p, picture: star, raster_scale: 2, blur: 1.5, x: 5, scale: 0.5}\n"
        "    - name: b\n      symbol: B\n      keys:\n        - {frame: 1, child_frame: 4, tween: ease_out}\n"
        "    - name: t\n      text: {text_file: text/two.txt, size: 30, color: \"#4A3426\", align: center}\n"
        "    - name: s\n      hit_area: true\n      shape: [{circle: [0, 0, 40], alpha: 0}]\n");
    EXPECT_TRUE(out.empty()) << out.format();
    EXPECT_TRUE(library_.has("A"));
}

TEST_F(ArtDiagnosticsTest, SymbolDefinedInTwoFilesIsAnError) {
    Diagnostics out;
    library_.addFile("one.yaml", "A:\n  frames: 1\n", dir_.string(), out);
    library_.addFile("two.yaml", "\n\nA:\n  frames: 2\n", dir_.string(), out);
    ASSERT_EQ(out.items.size(), 1u);
    EXPECT_EQ(out.items[0].file, "two.yaml");
    EXPECT_EQ(out.items[0].line, 3);
    EXPECT_NE(out.items[0].message.find("already defined at one.yaml:1"), std::string::npos);
    EXPECT_EQ(library_.find("A")->timeline->totalFrames(), 1);
}

TEST_F(ArtDiagnosticsTest, DeeplyNestedYamlIsAnErrorNotACrash) {
    Diagnostics out = load("A: " + std::string(5000, '[') + "\n");
    EXPECT_TRUE(out.hasErrors());
}

TEST_F(ArtDiagnosticsTest, FolderLoadReportsTheFilePath) {
    fs::create_directories(dir_ / "art");
    std::ofstream(dir_ / "art" / "bad.yaml") << "A:\n  frames: 1\n  layers:\n    - {name: a, picture: nope}\n";
    std::ofstream(dir_ / "art" / "notes.txt") << "not art";
    Diagnostics out;
    library_.loadFolder(dir_.string(), out);
    ASSERT_EQ(out.items.size(), 1u) << out.format();
    EXPECT_EQ(out.items[0].file, (dir_ / "art" / "bad.yaml").string());
    EXPECT_EQ(out.items[0].line, 4);
}

}  // namespace
}  // namespace tnd
