#include "engine/display/BitmapData.h"

#include "engine/display/DrawChanges.h"

#include <algorithm>
#include <cmath>

namespace tnd {

namespace {

bool sizeAllowed(int w, int h) { return w > 0 && h > 0 && static_cast<std::int64_t>(w) * h <= BitmapData::maxPixels; }

double sanePixelScale(double s) { return std::isfinite(s) && s > 0 ? s : 1; }

}  // namespace

BitmapData::BitmapData(int width, int height, std::uint32_t fillArgb, double scale) : scale_(sanePixelScale(scale)) {
    if (!sizeAllowed(width, height)) return;
    width_ = width;
    height_ = height;
    pixels_.resize(static_cast<std::size_t>(width) * height * 4);
    fillRect(0, 0, width, height, fillArgb);
    version_ = 1;
}

BitmapData::BitmapData(int width, int height, std::vector<std::uint8_t> rgba, double scale)
    : scale_(sanePixelScale(scale)) {
    if (!sizeAllowed(width, height) || rgba.size() != static_cast<std::size_t>(width) * height * 4) return;
    width_ = width;
    height_ = height;
    pixels_ = std::move(rgba);
}

BitmapData::BitmapData(int width, int height, std::unique_ptr<PendingPixels> pending, double scale)
    : scale_(sanePixelScale(scale)) {
    if (!sizeAllowed(width, height) || !pending) return;
    width_ = width;
    height_ = height;
    pending_ = std::move(pending);
}

void BitmapData::takePending() const {
    std::unique_ptr<PendingPixels> pending = std::move(pending_);
    pixels_ = pending->take();
    const std::size_t size = static_cast<std::size_t>(width_) * height_ * 4;
    if (pixels_.size() != size) pixels_.assign(size, 0);
}

std::uint32_t BitmapData::getPixel32(int x, int y) const {
    arrive();
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    const std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    return static_cast<std::uint32_t>(p[3]) << 24 | static_cast<std::uint32_t>(p[0]) << 16 |
           static_cast<std::uint32_t>(p[1]) << 8 | p[2];
}

std::uint8_t BitmapData::alphaAt(int x, int y) const {
    arrive();
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    return pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4 + 3];
}

void BitmapData::setPixel32(int x, int y, std::uint32_t argb) { fillRect(x, y, 1, 1, argb); }

void BitmapData::fillRect(int x, int y, int w, int h, std::uint32_t argb) {
    int x0 = std::max(x, 0), y0 = std::max(y, 0);
    int x1 = std::min<std::int64_t>(static_cast<std::int64_t>(x) + w, width_);
    int y1 = std::min<std::int64_t>(static_cast<std::int64_t>(y) + h, height_);
    if (x0 >= x1 || y0 >= y1) return;
    arrive();
    std::uint8_t px[4] = {static_cast<std::uint8_t>(argb >> 16), static_cast<std::uint8_t>(argb >> 8),
                          static_cast<std::uint8_t>(argb), static_cast<std::uint8_t>(argb >> 24)};
    for (int row = y0; row < y1; ++row) {
        std::uint8_t* p = &pixels_[(static_cast<std::size_t>(row) * width_ + x0) * 4];
        for (int col = x0; col < x1; ++col, p += 4) std::copy(px, px + 4, p);
    }
    ++version_;
    DrawChanges::note();
}

void BitmapData::setPixels(std::vector<std::uint8_t> rgba) {
    arrive();
    if (rgba.size() != pixels_.size()) return;
    pixels_ = std::move(rgba);
    ++version_;
    DrawChanges::note();
}

}  // namespace tnd
