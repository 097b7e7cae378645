#pragma once

#include <functional>
#include <string>

namespace tnd {

// Plain log lines, without levels: to stderr, or to a sink that tests set.
// Verbose lines appear only while verbose logging is on (--verbose).
class Log {
public:
    static void setVerbose(bool on);
    static bool verbose();
    // Receives every line that would be printed; an empty sink restores stderr.
    static void setSink(std::function<void(const std::string&)> sink);
};

void logLine(const std::string& line);
void logVerbose(const std::string& line);

}  // namespace tnd
