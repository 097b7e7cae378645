#include "engine/system/Browser.h"

#include <cctype>

namespace tnd {

namespace {

bool startsWithNoCase(const std::string& text, const char* prefix, size_t n) {
    if (text.size() < n) return false;
    for (size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

}  // namespace

bool Browser::acceptable(const std::string& url) {
    size_t rest = 0;
    if (startsWithNoCase(url, "http://", 7)) rest = 7;
    else if (startsWithNoCase(url, "https://", 8)) rest = 8;
    else return false;
    if (url.size() > 8192) return false;
    // The host part must not be empty.
    if (rest >= url.size() || url[rest] == '/' || url[rest] == '?' || url[rest] == '#') return false;
    for (char c : url) {
        unsigned char u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f) return false;
    }
    return true;
}

}  // namespace tnd
