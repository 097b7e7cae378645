#pragma once

#include <string>

namespace tnd {

// Where a link pressed in a page goes.
enum class LinkTarget { View, Browser };

// What the rule looks at when a page wants to navigate.
struct LinkRequest {
    std::string current;     // the view's current address
    std::string wanted;      // the address the page wants to go to
    std::string home;        // the address the view was opened for, without its cache-breaking suffix
    std::string lastLoaded;  // the address last loaded into the view, with its suffix
    bool loaded = false;     // the page has finished loading
};

// The rule of the house pages' links: a link out of the page the view was
// opened for goes to the browser, everything else stays in the view.
//
// The current address is cut at the cache-breaking marker (when the marker
// occurs after its first character). A wanted address that contains the
// stay fragment (an ad network's host) stays in the view. Otherwise the link
// goes to the browser when the cut address is the home address, differs
// from the wanted one, as does the current address, the page has finished
// loading and the current address is the one last loaded. An empty stay
// fragment matches nothing.
class LinkRule {
public:
    LinkRule(std::string suffixMarker, std::string stayFragment)
        : marker_(std::move(suffixMarker)), stay_(std::move(stayFragment)) {}

    LinkTarget decide(const LinkRequest& r) const;
    // The address without its cache-breaking suffix.
    std::string cut(const std::string& address) const;

private:
    std::string marker_;
    std::string stay_;
};

}  // namespace tnd
