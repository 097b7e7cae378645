#pragma once

#include "engine/system/Browser.h"

#include <sys/types.h>

#include <vector>

namespace tnd {

// Browser on the desktop: starts `xdg-open <url>` directly with an argument
// vector (no shell ever sees the address), output to /dev/null. Finished
// children are reaped at the next open() and when the browser is destroyed.
class XdgBrowser : public Browser {
public:
    ~XdgBrowser() override;

    bool open(const std::string& url) override;

private:
    void reap();

    std::vector<pid_t> children_;
};

}  // namespace tnd
