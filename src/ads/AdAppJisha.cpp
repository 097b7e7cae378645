/*
 * Builds the address that AdWebPart loads. It must already hold a "?" query, because each load
 * appends a suffix that starts with "&".
 */
#include "ads/AdAppJisha.h"

namespace tnd {

AdAppJisha::AdAppJisha(Services services, DisplayObjectContainer& parent, const std::string& domain, int32_t appID,
                       int32_t displayHeight, const std::string& vNo, int32_t airVer)
    : AdWebPart(std::move(services), parent, kParkY) {
    // The page is told the height left after the 120 margin: 960 gives 840.
    setAddress("http://" + domain + "/prof/index_ver3.php?app_id=" + std::to_string(appID) + "&v_no=" + vNo +
               "&width=" + std::to_string(kPageWidth) + "&height=" + std::to_string(displayHeight - 120) +
               "&airVer=" + std::to_string(airVer));
}

}  // namespace tnd
