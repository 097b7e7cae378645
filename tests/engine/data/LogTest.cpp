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

}  // namespace
}  // namespace tnd
