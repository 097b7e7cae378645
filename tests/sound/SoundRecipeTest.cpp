#include <gtest/gtest.h>

#include <cmath>

#include "sound/SoundRecipe.h"

namespace tnd {
namespace {

std::optional<SoundRecipe> parse(const std::string& text, Diagnostics& out) {
    return SoundRecipe::parse(text, "test.txt", out);
}

TEST(SoundRecipeTest, NoteNamesAndNumbersGiveFrequencies) {
    EXPECT_DOUBLE_EQ(*noteFrequency("A4"), 440);
    EXPECT_NEAR(*noteFrequency("C4"), 261.626, 1e-3);
    EXPECT_NEAR(*noteFrequency("F#5"), *noteFrequency("Gb5"), 1e-9);
    EXPECT_NEAR(*noteFrequency("Bb3"), 233.082, 1e-3);
    EXPECT_DOUBLE_EQ(*noteFrequency("1234.5"), 1234.5);
    for (const char* bad : {"", "H4", "A", "A10", "C#", "a4", "4x"}) EXPECT_FALSE(noteFrequency(bad)) << bad;
}

TEST(SoundRecipeTest, SequencesExpandChordsRestsAndRepeatsInBeats) {
    Diagnostics out;
    std::optional<SoundRecipe> r = parse(
        "tempo 120   # two beats a second\n"
        "length 8\n"
        "lead 0.07\n"
        "loop\n"
        "instrument box\n"
        "  wave triangle\n"
        "  partials 1:1 2.76:0.3\n"
        "  lowpass 800 3000\n"
        "seq box at 2 vol 0.5 repeat 2 : C4+E4/1 -/0.5 F#4/0.5\n",
        out);
    ASSERT_TRUE(r) << out.format();
    EXPECT_TRUE(out.empty());
    EXPECT_DOUBLE_EQ(r->lengthSeconds(), 4);
    const Instrument& box = r->instruments.at("box");
    EXPECT_EQ(box.wave, Wave::Triangle);
    EXPECT_EQ(box.partials.size(), 2u);
    EXPECT_DOUBLE_EQ(box.lowpassEnd, 3000);
    ASSERT_EQ(r->notes.size(), 6u);
    const double starts[] = {2, 2, 3.5, 4, 4, 5.5};
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_DOUBLE_EQ(r->notes[i].start, starts[i]) << i;
        EXPECT_DOUBLE_EQ(r->notes[i].volume, 0.5);
        EXPECT_EQ(r->notes[i].line, 9);
    }
    EXPECT_NEAR(r->notes[2].frequency, *noteFrequency("F#4"), 1e-9);
}

TEST(SoundRecipeTest, EffectLengthRunsToTheLastReleaseInSeconds) {
    Diagnostics out;
    std::optional<SoundRecipe> r = parse(
        "instrument a\n  release 0.1\n"
        "note a at 0.2 len 0.3 pitch A5 vol 0.5\n"
        "note a at 0 len 0.1 pitch 300\n",
        out);
    ASSERT_TRUE(r) << out.format();
    EXPECT_DOUBLE_EQ(r->lengthSeconds(), 0.6);
    EXPECT_DOUBLE_EQ(r->notes[1].volume, 1);
}

TEST(SoundRecipeTest, MistakesAreReportedWithTheirLine) {
    const std::string head = "instrument a\n";
    struct Case {
        std::string text;
        int line;
        std::string message;
    } cases[] = {
        {head + "wave sine\nwobble 3\n", 3, "unknown word 'wobble'"},
        {"wave sine\n", 1, "unknown word 'wave'"},
        {head + "attack fast\n", 2, "'fast' is not a number"},
        {head + "decay nan\n", 2, "'nan' is not a number"},
        {head + "sustain 2\n", 2, "'2' is outside 0 to 1"},
        {"peak 0\n", 1, "'0' is outside -40 to -1"},
        {head + "wave organ\n", 2, "'wave' takes sine"},
        {head + "partials 1-1\n", 2, "'1-1' is not ratio:level"},
        {head + "instrument a\n", 2, "instrument 'a' is defined twice"},
        {head + "note a at 0 len 0.1 pitch H4\n", 2, "'H4' is not a pitch"},
        {head + "note a at 0 len 0 pitch A4\n", 2, "'0' is outside"},
        {head + "note a 0 0.1 A4\n", 2, "'note' takes"},
        {head + "\n\nnote b at 0 len 0.1 pitch A4\n", 4, "unknown instrument 'b'"},
        {head + "seq a at 0 vol 1 C4/1\n", 2, "'seq' takes"},
        {head + "seq a at 0 vol 1 : C4\n", 2, "'C4' is not PITCH/LENGTH"},
        {head + "seq a at 0 vol 1 repeat 1000 : C4/1\n", 2, "outside 1 to 256"},
        {"loop\n", 0, "a loop needs a length"},
        {"length 200\n", 0, "longer than 120 s"},
        {"length 0.5\nlead 1\nloop\n", 0, "lead is longer than the loop"},
    };
    for (const Case& c : cases) {
        Diagnostics out;
        EXPECT_FALSE(parse(c.text, out)) << c.text;
        ASSERT_FALSE(out.empty()) << c.text;
        EXPECT_EQ(out.items[0].file, "test.txt");
        EXPECT_EQ(out.items[0].line, c.line) << c.text;
        EXPECT_NE(out.items[0].message.find(c.message), std::string::npos) << out.format();
    }
}

TEST(SoundRecipeTest, AMissingFileIsReportedNotThrown) {
    Diagnostics out;
    EXPECT_FALSE(SoundRecipe::load("/nonexistent/folder/x.txt", out));
    EXPECT_TRUE(out.hasErrors());
}

}  // namespace
}  // namespace tnd
