#include "engine/system/FakeBrowser.h"

namespace tnd {

bool FakeBrowser::open(const std::string& url) {
    if (!acceptable(url)) return false;
    opened_.push_back(url);
    return true;
}

}  // namespace tnd
