#include "engine/data/Log.h"

#include <gtest/gtest.h>

namespace tnd {
namespace {

TEST(Log, VerboseLinesOnlyWhenSwitchedOn) {
    std::vector<std::string> lines;
    Log::setSink([&](const std::string& line) { lines.push_back(line); });
    logLine("plain");
    logVerbose("hidden");
    Log::setVerbose(true);
    logVerbose("shown");
    Log::setVerbose(false);
    Log::setSink(nullptr);
    EXPECT_EQ(lines, (std::vector<std::string>{"plain", "shown"}));
}

TEST(Log, ControlCharactersAreEscapedAndUtf8TextIsKept) {
    struct Case {
        std::string text;
        std::string shown;
    };
    const Case cases[] = {
        {"name \x1b[2J\x1b]0;title\x07", "name \\x1b[2J\\x1b]0;title\\x07"},
        {"two\nlines\r\tend\x7f", "two\\x0alines\\x0d\\x09end\\x7f"},
        {std::string("nul\0byte", 8), "nul\\x00byte"},
        {"보석나무 행성 万 億 ★警告★ 🌳", "보석나무 행성 万 億 ★警告★ 🌳"},
        {"c1 \xc2\x9b" "31m \xc2\x85 and \xc2\xa0 stays", "c1 \\u009b31m \\u0085 and \xc2\xa0 stays"},
        // Not UTF-8: a lone continuation, a cut sequence, an overlong form, a surrogate, past U+10FFFF.
        {"\x9b" "x \xe3\x81 \xc0\xaf \xed\xa0\x80 \xf4\x90\x80\x80", "\\x9bx \\xe3\\x81 \\xc0\\xaf \\xed\\xa0\\x80 \\xf4\\x90\\x80\\x80"},
        {"ends in \xea\xb0", "ends in \\xea\\xb0"},
    };
    for (const Case& c : cases) EXPECT_EQ(escapeControls(c.text), c.shown) << c.shown;

    std::vector<std::string> lines;
    Log::setSink([&](const std::string& line) { lines.push_back(line); });
    logLine("record name: \x1b[31mred");
    Log::setVerbose(true);
    logVerbose("verbose \x1b");
    Log::setVerbose(false);
    Log::setSink(nullptr);
    EXPECT_EQ(lines, (std::vector<std::string>{"record name: \\x1b[31mred", "verbose \\x1b"}));
}

}  // namespace
}  // namespace tnd
