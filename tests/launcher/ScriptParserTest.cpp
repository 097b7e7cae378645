/*
 * Pins what ScriptParser accepts and refuses: a long valid script is read back action by action,
 * bad scripts are matched against their error text, and load() is tried on a good file and on
 * paths it must turn down. parse() takes the text and a name to put before the line number in
 * errors, while load() takes a path and names that. Both return a Script, whose ok() is tested
 * before its actions are used.
 */
#include "launcher/ScriptParser.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "engine/data/TempFolder.h"

namespace tnd {
namespace {

using Verb = ScriptAction::Verb;

// The script mixes layouts on purpose: a trailing comment, a leading tab, a CRLF ending and a last
// line without a newline. Of its 17 lines, the comment line and the blank one give no action,
// which leaves 15.
TEST(ScriptParser, ReadsEveryActionWithItsLine) {
    const Script script = ScriptParser::parse("# a comment line\n"
                                              "ticks 150   # and one after an action\n"
                                              "\n"
                                              "\ttap //bar1/lvup\r\n"
                                              "tap Main/GameScene/bg\n"
                                              "press 320 480\n"
                                              "move -0.5 .25\n"
                                              "release 100000 -100000\n"
                                              "deactivate\n"
                                              "activate\n"
                                              "clock +315576000000\n"
                                              "clock -5000\n"
                                              "screenshot out/shot.png\n"
                                              "tree\n"
                                              "tree //GameScene\n"
                                              "ticks 0\n"
                                              "exit",
                                              "play.txt");
    ASSERT_TRUE(script.ok()) << script.error;
    ASSERT_EQ(script.actions.size(), 15u);
    // Plain indexing is fine from here on, since the size assertion above ends the test if there
    // are fewer actions.
    const ScriptAction* a = script.actions.data();
    EXPECT_EQ(a[0].verb, Verb::Ticks);
    EXPECT_EQ(a[0].amount, 150);
    EXPECT_EQ(a[0].line, 2);
    EXPECT_EQ(a[1].verb, Verb::Tap);
    EXPECT_EQ(a[1].operand, "//bar1/lvup");
    EXPECT_EQ(a[1].line, 4);
    EXPECT_EQ(a[3].verb, Verb::Press);
    EXPECT_EQ(a[3].x, 320);
    EXPECT_EQ(a[3].y, 480);
    EXPECT_EQ(a[4].verb, Verb::Move);
    // Both values are exact in binary, so they can be compared without a tolerance.
    EXPECT_EQ(a[4].x, -0.5);
    EXPECT_EQ(a[4].y, 0.25);
    EXPECT_EQ(a[5].verb, Verb::Release);
    // The coordinate limit itself is accepted; 100001 is refused in the next test.
    EXPECT_EQ(a[5].y, -100000);
    EXPECT_EQ(a[6].verb, Verb::Deactivate);
    EXPECT_EQ(a[7].verb, Verb::Activate);
    EXPECT_EQ(a[8].verb, Verb::Clock);
    // The largest step is inclusive as well: one millisecond more, with a minus sign, is among the
    // refused cases below.
    EXPECT_EQ(a[8].amount, ScriptParser::kMaxClockMs);
    EXPECT_EQ(a[9].amount, -5000);
    EXPECT_EQ(a[10].verb, Verb::Screenshot);
    EXPECT_EQ(a[10].operand, "out/shot.png");
    EXPECT_EQ(a[11].verb, Verb::Tree);
    // The path of tree is optional, and leaving it out gives an empty operand instead of an error.
    EXPECT_EQ(a[11].operand, "");
    EXPECT_EQ(a[12].operand, "//GameScene");
    EXPECT_EQ(a[13].amount, 0);
    EXPECT_EQ(a[14].verb, Verb::Exit);
    EXPECT_EQ(a[14].line, 17);
}

// Numbers are strict and bounded, every action takes exactly its words, and
// the first bad line is named with the file; nothing of the script is kept.
TEST(ScriptParser, RefusesBadLinesWithFileAndLine) {
    // The error is a fragment that has to occur somewhere in the message. Short entries such as
    // "not '+nan'" therefore check just the quoted word and leave the full wording to a fuller
    // case of the same action.
    struct Case {
        std::string text;
        std::string error;
    };
    // Four bytes of "tap " and 4096 of the operand make 4100, over the limit for one line.
    const std::string longLine = "tap " + std::string(ScriptParser::kMaxLineBytes, 'a');
    // The case with a NUL byte passes its length of 8, because a string built from the bare
    // literal would end at the NUL. Bytes of 0x80 and above belong to UTF-8 text and must not
    // count as control characters: the line that starts with Korean bytes is refused for its \x1b
    // alone. An unknown word is quoted up to 40 characters, so 60 letters come back as 40 and
    // three dots.
    const Case cases[] = {
        {"ticks 1e99\n", "s.txt:1: ticks needs a count from 0 to 10000000, not '1e99'"},
        {"ticks 5\nticks 5abc\n", "s.txt:2: ticks needs a count from 0 to 10000000, not '5abc'"},
        {"ticks 10000001\n", "s.txt:1: ticks needs a count from 0 to 10000000, not '10000001'"},
        {"ticks -4\n", "s.txt:1: ticks needs a count from 0 to 10000000, not '-4'"},
        {"ticks +4\n", "s.txt:1: ticks needs a count from 0 to 10000000, not '+4'"},
        {"ticks 99999999999999999999999\n", "s.txt:1: ticks needs a count from 0 to 10000000, not '99999999999999999999999'"},
        {"ticks\n", "s.txt:1: ticks needs a count"},
        {"clock +12abc\n", "s.txt:1: clock needs +MS or -MS, whole milliseconds of at most 315576000000 (10 years), not '+12abc'"},
        {"clock +nan\n", "not '+nan'"},
        {"clock +inf\n", "not '+inf'"},
        {"clock 300\n", "s.txt:1: clock needs +MS or -MS"},
        {"clock +1.5\n", "not '+1.5'"},
        {"clock +-5\n", "not '+-5'"},
        {"clock -315576000001\n", "not '-315576000001'"},
        {"press 1 2 3\n", "s.txt:1: press takes X and Y, and '3' is one word too many"},
        {"press 1\n", "s.txt:1: press needs X and Y"},
        {"move nan 2\n", "s.txt:1: move needs X and Y, numbers within ±100000, not 'nan' '2'"},
        {"release 1e3 2\n", "not '1e3' '2'"},
        {"press 100001 0\n", "not '100001' '0'"},
        {"press 0x10 0\n", "not '0x10' '0'"},
        {"deactivate now\n", "s.txt:1: deactivate takes no words, and 'now' is one word too many"},
        {"tap a b\n", "s.txt:1: tap takes a node path, and 'b' is one word too many"},
        {"tree a b\n", "s.txt:1: tree takes at most a node path, and 'b' is one word too many"},
        {"screenshot\n", "s.txt:1: screenshot needs a file"},
        {"jump 3\n", "s.txt:1: unknown action 'jump'"},
        {"TICKS 3\n", "s.txt:1: unknown action 'TICKS'"},
        {"tap a\x1b[2Jb\n", "s.txt:1: the line holds a control character (\\x1b)"},
        {std::string("tap a\0b\n", 8), "s.txt:1: the line holds a control character (\\x00)"},
        {"\n\n" + longLine + "\n", "s.txt:3: the line is longer than 4096 bytes"},
        {"\xea\xb0\x80\xea\xb0\x80\x1b 1\n", "s.txt:1: the line holds a control character (\\x1b)"},
        {"가나 1\n", "s.txt:1: unknown action '가나'"},
        {std::string(60, 'w') + "\n", "s.txt:1: unknown action '" + std::string(40, 'w') + "'..."},
    };
    for (const Case& c : cases) {
        const Script script = ScriptParser::parse(c.text, "s.txt");
        EXPECT_FALSE(script.ok()) << c.text;
        EXPECT_NE(script.error.find(c.error), std::string::npos) << script.error;
        // Holds for the second case too, where "ticks 5" was a good line before the bad one.
        EXPECT_TRUE(script.actions.empty());
    }
    // The operand is four bytes shorter here, so the line is exactly 4096 bytes long and still
    // passes.
    EXPECT_TRUE(ScriptParser::parse("tap " + std::string(ScriptParser::kMaxLineBytes - 4, 'a'), "s.txt").ok());
}

TEST(ScriptParser, LoadsOnlyPlainFiles) {
    test::TempFolder folder;
    folder.write("play.txt", "ticks 3\n");
    const Script good = ScriptParser::load(folder.file("play.txt"));
    ASSERT_TRUE(good.ok()) << good.error;
    EXPECT_EQ(good.actions.size(), 1u);

    // Opening a FIFO for reading normally blocks until a writer appears, and this one has none, so
    // load() has to refuse it without waiting.
    ASSERT_EQ(::mkfifo(folder.file("fifo").c_str(), 0600), 0);
    // One byte over 16 MiB, and made of newlines, so that size is the one thing wrong with it.
    folder.write("big.txt", std::string((16u << 20) + 1, '\n'));
    const struct {
        std::string path;
        std::string error;
    } cases[] = {
        {folder.file("fifo"), folder.file("fifo") + ": cannot read the script: is not a plain file"},
        {"/dev/zero", "/dev/zero: cannot read the script: is not a plain file"},
        {folder.path(), folder.path() + ": cannot read the script: is a folder, not a file"},
        {folder.file("big.txt"), folder.file("big.txt") + ": cannot read the script: is larger than 16777216 bytes"},
        {folder.file("none.txt"), folder.file("none.txt") + ": cannot read the script: No such file"},
    };
    for (const auto& c : cases) {
        const Script script = ScriptParser::load(c.path);
        // Just the beginning is compared, since the system may add its own words, as in "No such
        // file or directory".
        EXPECT_EQ(script.error.substr(0, c.error.size()), c.error) << script.error;
    }
}

}  // namespace
}  // namespace tnd
