#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tnd {

// General helpers shared across the game: the text-block splitters whose
// pieces are converted where they are used, and the whole-number random draw.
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
};

}  // namespace tnd
