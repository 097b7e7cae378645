#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace tnd {

// Plain log lines, without levels: to stderr, or to a sink that tests set.
// Verbose lines appear only while verbose logging is on (--verbose). Every
// line is passed through escapeControls first: log lines carry text from
// save data, scripts and settings, and a terminal must never take any of it
// for a command.
class Log {
public:
    static void setVerbose(bool on);
    static bool verbose();
    // Receives every line that would be printed; an empty sink restores stderr.
    static void setSink(std::function<void(const std::string&)> sink);
};

void logLine(const std::string& line);
void logVerbose(const std::string& line);

// The text with every control character written as an escape: bytes below
// 0x20 and 0x7f as \xNN (ESC becomes \x1b, a newline \x0a), the C1 controls
// U+0080..U+009F as \uNNNN, and bytes that are not valid UTF-8 as \xNN.
// Valid UTF-8 text (Korean, kana, emoji) is kept as it is.
std::string escapeControls(std::string_view text);

}  // namespace tnd
