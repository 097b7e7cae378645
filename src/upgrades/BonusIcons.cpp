#include "upgrades/BonusIcons.h"

#include <cmath>

#include "engine/display/MovieClip.h"

namespace tnd {

void showBonusIcons(MovieClip& kouka1, MovieClip& kouka2, int32_t type) {
    kouka1.gotoAndStop(type);
    kouka2.gotoAndStop(type);
    const double sx = std::fabs(kouka2.scaleX());
    kouka2.setScaleX(type == 9 ? -sx : sx);
}

}  // namespace tnd
