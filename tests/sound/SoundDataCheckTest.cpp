#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <unistd.h>

#include "sound/SoundDataCheck.h"

namespace tnd {
namespace {

namespace fs = std::filesystem;

TEST(SoundDataCheckTest, TheShippedRecipesAreClean) {
    Diagnostics out;
    checkSoundData(TND_SOURCE_ASSET_DIR, out);
    EXPECT_TRUE(out.empty()) << out.format();
}

// A copy of the shipped recipes in a temporary folder, to be spoilt.
struct RecipeCopy {
    RecipeCopy() {
        root = fs::temp_directory_path() / ("tnd_sound_check_" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root);
        fs::copy(fs::path(TND_SOURCE_ASSET_DIR) / "sounds", root / "sounds");
    }
    ~RecipeCopy() { fs::remove_all(root); }

    void write(const std::string& name, const std::string& text) {
        std::ofstream(root / "sounds" / name, std::ios::trunc) << text;
    }

    fs::path root;
};

TEST(SoundDataCheckTest, EachProblemIsNamedWithItsFile) {
    struct Case {
        std::function<void(RecipeCopy&)> spoil;
        std::string file;
        int line;
        std::string message;
        bool warning;
    } cases[] = {
        {[](RecipeCopy& s) { fs::remove(s.root / "sounds" / "PopSound.txt"); }, "PopSound.txt", 0,
         "missing: the recipe of sound PopSound", false},
        {[](RecipeCopy& s) { s.write("TabSound.txt", "instrument p\n  wave bell\n"); }, "TabSound.txt", 2,
         "'wave' takes", false},
        {[](RecipeCopy& s) { s.write("Main2Sound.txt", "tempo 60\nlength 20\nlead 0.07\nloop\n"); },
         "Main2Sound.txt", 0, "not 30 to 60 s", false},
        {[](RecipeCopy& s) { s.write("Main1Sound.txt", "length 40\nlead 0.07\nloop\n"); }, "Main1Sound.txt", 0,
         "lead must be 0.06 s", false},
        {[](RecipeCopy& s) { s.write("OKSound.txt", "length 0.5\nloop\ninstrument a\nnote a at 0 len 0.1 pitch A4\n"); }, "OKSound.txt", 0,
         "an effect must not loop", false},
        {[](RecipeCopy& s) { s.write("BuySound.txt", "instrument a\nnote a at 0 len 1.5 pitch A4\n"); },
         "BuySound.txt", 0, "more than 0.8 s", true},
        {[](RecipeCopy& s) { s.write("DummyBGM.txt", "length 1\nloop\ninstrument a\nnote a at 0 len 1 pitch A4\n"); },
         "DummyBGM.txt", 0, "silent loop", false},
        {[](RecipeCopy& s) { s.write("Extra.txt", "instrument a\n"); }, "Extra.txt", 0, "no sound of the game", true},
    };
    for (Case& c : cases) {
        RecipeCopy fresh;
        c.spoil(fresh);
        Diagnostics out;
        checkSoundData(fresh.root.string(), out);
        ASSERT_EQ(out.items.size(), 1u) << out.format();
        const Diagnostic& d = out.items[0];
        EXPECT_EQ(fs::path(d.file).filename(), c.file);
        EXPECT_EQ(d.line, c.line) << out.format();
        EXPECT_NE(d.message.find(c.message), std::string::npos) << out.format();
        EXPECT_EQ(d.warning, c.warning) << out.format();
    }
}

}  // namespace
}  // namespace tnd
