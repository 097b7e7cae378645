#pragma once

#include "ads/AdWebPart.h"

namespace tnd {

// The web view of the house full-screen advertisement: the app server's
// "/app_cm/300x250_disp_ver2.php" page for this application and display
// size, in a 480 x 400 viewport; parked at y -1000 while not shown.
class AdZengamen : public AdWebPart {
public:
    static constexpr double kParkY = -1000;

    AdZengamen(Services services, DisplayObjectContainer& parent, const std::string& domain, int32_t appID,
               int32_t displayWidth, int32_t displayHeight, const std::string& vNo, int32_t airVer);
};

}  // namespace tnd
