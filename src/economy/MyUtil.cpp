#include "economy/MyUtil.h"

#include <cassert>
#include <cmath>

#include "economy/KUtil.h"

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

}  // namespace tnd
