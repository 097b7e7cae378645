#pragma once

#include "engine/system/Browser.h"

#include <string>

namespace tnd {

// Browser of headless runs: never starts a program. An accepted address is
// written to the verbose log and appended, one address a line with its
// control characters escaped, to the file `logPath` (browser.log in the data
// folder), so that a scripted run can check what the game would have opened.
// A file that cannot be written is logged and otherwise ignored, as a
// browser that cannot start is.
class LoggingBrowser : public Browser {
public:
    explicit LoggingBrowser(std::string logPath) : logPath_(std::move(logPath)) {}

    bool open(const std::string& url) override;

    const std::string& logPath() const { return logPath_; }

private:
    std::string logPath_;
};

}  // namespace tnd
