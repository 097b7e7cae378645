#include "home/ShojiPoint.h"

#include <cmath>

namespace tnd {

void ShojiPoint::set(double v) {
    // A corrupt sum (0 * inf, inf - inf) must not poison the total.
    if (std::isnan(v)) return;
    const double ratio = v / memento_sp;
    if (ratio >= 1.0000001 || ratio <= 0.999999) {
        memento_sp = v;
        okane_hendouFlg = 1;
    }
    _shoji_point = v > game::maxPoints ? game::maxPoints : v;
}

}  // namespace tnd
