#pragma once

#include "ads/AdWebPart.h"

namespace tnd {

// The web view of the house app wall: the app server's
// "/prof/index_ver3.php" list of the maker's applications, 620 wide and
// the display height less 120 high; parked at y -2000 while not shown.
class AdAppJisha : public AdWebPart {
public:
    static constexpr double kParkY = -2000;
    static constexpr int32_t kPageWidth = 620;

    AdAppJisha(Services services, DisplayObjectContainer& parent, const std::string& domain, int32_t appID,
               int32_t displayHeight, const std::string& vNo, int32_t airVer);
};

}  // namespace tnd
