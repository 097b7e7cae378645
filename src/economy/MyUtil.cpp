#include "economy/MyUtil.h"

#include <cassert>
#include <cmath>

#include "economy/KUtil.h"
#include "engine/system/Browser.h"

namespace tnd {

std::vector<std::string> MyUtil::textFieldToArray(const std::string& text, const std::string& separator) {
    return KUtil::splitBlock(text, separator);
}

std::vector<std::vector<std::string>> MyUtil::textFieldToArrayArray(const std::string& text,
                                                                    const std::string& separator) {
    std::vector<std::string> rows = KUtil::splitBlock(text, "\r");
    std::vector<std::vector<std::string>> out{{}};
    for (size_t i = 1; i < rows.size(); ++i) out.push_back(KUtil::splitBlock(rows[i], separator));
    return out;
}

int32_t MyUtil::xGetRandom(int32_t min, int32_t max, double unitRandom) {
    assert(min <= max && "xGetRandom: min above max");
    double span = static_cast<double>(max) - static_cast<double>(min) + 1.0;
    return static_cast<int32_t>(std::floor(unitRandom * span) + min);
}

std::string MyUtil::percentEncode(const std::string& text) {
    static const char* const kHex = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        const bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                                (byte >= '0' && byte <= '9') || byte == '-' || byte == '_' || byte == '.' ||
                                byte == '~';
        if (unreserved) {
            out += c;
            continue;
        }
        out += '%';
        out += kHex[byte >> 4];
        out += kHex[byte & 0x0F];
    }
    return out;
}

void MyUtil::webOpen(Browser& browser, const std::string& address) {
    // The feature is simply missing where no browser takes the address.
    try {
        browser.open(address);
    } catch (...) {
    }
}

void MyUtil::_review(Browser& browser, const std::string& domain, int32_t appID) {
    webOpen(browser, "http://" + domain + "/api_v1/review.php?app_id=" + std::to_string(appID));
}

}  // namespace tnd
