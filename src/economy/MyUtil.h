#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tnd {

class Browser;

// General helpers shared across the game: the text-block splitters whose
// pieces are converted where they are used, the whole-number random draw,
// and opening the game's web pages in the device's browser.
class MyUtil {
public:
    // Texts of a one-level block, used from slot 1 (slot 0 is "").
    static std::vector<std::string> textFieldToArray(const std::string& text, const std::string& separator);
    // Rows split at "\r", cells at `separator`; each row is trimmed and ends at
    // its first empty cell. Rows and cells are used from slot 1.
    static std::vector<std::vector<std::string>> textFieldToArrayArray(const std::string& text,
                                                                       const std::string& separator);
    // A whole number from min to max inclusive, from a uniform draw in [0, 1):
    // floor(unitRandom * (max - min + 1)) + min.
    static int32_t xGetRandom(int32_t min, int32_t max, double unitRandom);
    // Percent-encoding of UTF-8 text for an address: every byte but
    // A-Z a-z 0-9 - _ . ~ as %XX (upper-case hex), a space as %20.
    static std::string percentEncode(const std::string& text);
    // Opens an address in the device's browser; a refusal or failure is ignored.
    static void webOpen(Browser& browser, const std::string& address);
    // Opens the app server's review page for the application appID.
    static void _review(Browser& browser, const std::string& domain, int32_t appID);
};

}  // namespace tnd
