#pragma once

#include <map>
#include <string>
#include <vector>

#include "PageMode.h"

namespace tnd {

// One answer of the app server.
struct AppPage {
    int status = 200;
    std::string contentType = "text/html; charset=utf-8";
    std::string body;
    std::string redirect;  // a Location to send with a 302; empty for none
};

// A route: the name its mode is set by, and its path.
struct AppRoute {
    std::string name;
    std::string path;
};

// The pages of the maker's servers as the game asks for them, in Korean:
// the install ping, the share and review pages, the privacy page, the house
// advertisement, the app wall, the push registration, the store page, and
// the style sheet the pages share. Values from the query that a page shows
// are escaped.
class AppPages {
public:
    static const std::vector<AppRoute>& routes();
    // The page of a route in a mode; the Hang mode is the server's to play.
    static AppPage page(const std::string& route, PageMode mode, const std::map<std::string, std::string>& query);
    static const char* stylesheet();
    static std::string escape(const std::string& text);

private:
    static std::string document(const std::string& title, const std::string& body);
    static std::string okPage(const std::string& route, const std::map<std::string, std::string>& query);
};

}  // namespace tnd
