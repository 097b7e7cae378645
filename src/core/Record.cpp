/*
 * Gives NaN for an absent time, because 0 would be a real moment, the start of 1970.
 */
#include "core/Record.h"

#include <limits>

namespace tnd {

double RecordView::get(TimeKey key) const {
    return view_->get(key.name).asDouble(std::numeric_limits<double>::quiet_NaN());
}

}  // namespace tnd
