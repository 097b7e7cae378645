#pragma once

#include "engine/system/Browser.h"

#include <string>
#include <vector>

namespace tnd {

// Browser for tests and headless runs: remembers the addresses it accepted.
class FakeBrowser : public Browser {
public:
    bool open(const std::string& url) override;

    const std::vector<std::string>& opened() const { return opened_; }

private:
    std::vector<std::string> opened_;
};

}  // namespace tnd
