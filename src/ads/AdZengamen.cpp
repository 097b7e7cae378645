/*
 * Builds the full-screen page's address for AdWebPart, with the display size passed on unreduced.
 * The query must be open already, since each load adds a suffix that begins with "&".
 */
#include "ads/AdZengamen.h"

namespace tnd {

AdZengamen::AdZengamen(Services services, DisplayObjectContainer& parent, const std::string& domain,
                       int32_t appID, int32_t displayWidth, int32_t displayHeight, const std::string& vNo,
                       int32_t airVer)
    : AdWebPart(std::move(services), parent, kParkY) {
    setAddress("http://" + domain + "/app_cm/300x250_disp_ver2.php?app_id=" + std::to_string(appID) +
               "&d_h=" + std::to_string(displayHeight) + "&d_w=" + std::to_string(displayWidth) + "&v_no=" + vNo +
               "&airVer=" + std::to_string(airVer));
}

}  // namespace tnd
