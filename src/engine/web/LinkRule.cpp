#include "engine/web/LinkRule.h"

namespace tnd {

std::string LinkRule::cut(const std::string& address) const {
    if (marker_.empty()) return address;
    const auto at = address.find(marker_);
    if (at == std::string::npos || at == 0) return address;
    return address.substr(0, at);
}

LinkTarget LinkRule::decide(const LinkRequest& r) const {
    if (!stay_.empty() && r.wanted.find(stay_) != std::string::npos) return LinkTarget::View;
    const std::string base = cut(r.current);
    const bool leavesHome = base == r.home && r.current != r.wanted && base != r.wanted;
    if (leavesHome && r.loaded && r.current == r.lastLoaded) return LinkTarget::Browser;
    return LinkTarget::View;
}

}  // namespace tnd
