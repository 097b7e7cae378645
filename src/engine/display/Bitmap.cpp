#include "engine/display/Bitmap.h"

#include <cmath>

namespace tnd {

void Bitmap::setBitmapData(std::shared_ptr<BitmapData> data) {
    if (data == data_) return;
    data_ = std::move(data);
    DrawChanges::note();
}

void Bitmap::setSmoothing(bool v) {
    if (v == smoothing_) return;
    smoothing_ = v;
    DrawChanges::note();
}

std::optional<Rect> Bitmap::contentBounds() const {
    if (!data_ || data_->empty()) return std::nullopt;
    return Rect{0, 0, data_->unitWidth(), data_->unitHeight()};
}

bool Bitmap::contentContains(Point local) const {
    if (!data_ || data_->empty()) return false;
    double px = std::floor(local.x * data_->scale());
    double py = std::floor(local.y * data_->scale());
    if (px < 0 || py < 0 || px >= data_->width() || py >= data_->height()) return false;
    return data_->alphaAt(static_cast<int>(px), static_cast<int>(py)) > 0;
}

}  // namespace tnd
