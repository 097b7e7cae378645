#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/display/PendingPixels.h"
#include "engine/display/RenderCache.h"

namespace tnd {

// A picture in memory: width × height pixels, RGBA8 with straight (not
// premultiplied) alpha, rows top to bottom. Shared by every Bitmap that shows
// it. Every change bumps version() so the renderer re-uploads it, and is
// noted in DrawChanges.
//
// scale() is how many pixels make one unit: a picture rasterised at twice its
// size for zooming has scale 2 and is still shown at its size in units.
// Sizes below 0 count as 0; a picture larger than maxPixels is left empty.
//
// Pixels may arrive later (PendingPixels): the size is known at once, and the
// first use of the pixels (drawing, a hit test, a change) takes them, waiting
// if they are not ready yet.
class BitmapData {
public:
    static constexpr std::int64_t maxPixels = 8192LL * 8192LL;

    BitmapData(int width, int height, std::uint32_t fillArgb = 0, double scale = 1);
    // Takes RGBA8 rows as they are; a buffer of the wrong size gives an empty picture.
    BitmapData(int width, int height, std::vector<std::uint8_t> rgba, double scale = 1);
    // Pixels that arrive later; a buffer of the wrong size leaves the picture transparent.
    BitmapData(int width, int height, std::unique_ptr<PendingPixels> pending, double scale = 1);

    int width() const { return width_; }
    int height() const { return height_; }
    double scale() const { return scale_; }
    // Size in units: pixels divided by scale().
    double unitWidth() const { return width_ / scale_; }
    double unitHeight() const { return height_ / scale_; }
    bool empty() const { return width_ == 0 || height_ == 0; }

    const std::vector<std::uint8_t>& pixels() const {
        arrive();
        return pixels_;
    }
    // False while pixels that arrive later are not there yet (using them then waits).
    bool pixelsReady() const { return !pending_ || pending_->ready(); }
    // 0xAARRGGBB; 0 outside the picture.
    std::uint32_t getPixel32(int x, int y) const;
    std::uint8_t alphaAt(int x, int y) const;
    // Changes outside the picture are ignored.
    void setPixel32(int x, int y, std::uint32_t argb);
    void fillRect(int x, int y, int w, int h, std::uint32_t argb);
    // Replaces all pixels at once (same size: width × height × 4 bytes, else ignored).
    void setPixels(std::vector<std::uint8_t> rgba);

    std::uint64_t version() const { return version_; }
    RenderCache* renderCache() const { return renderCache_.get(); }
    void setRenderCache(std::unique_ptr<RenderCache> cache) { renderCache_ = std::move(cache); }

private:
    void arrive() const {
        if (pending_) takePending();
    }
    void takePending() const;

    int width_ = 0;
    int height_ = 0;
    double scale_ = 1;
    mutable std::vector<std::uint8_t> pixels_;
    mutable std::unique_ptr<PendingPixels> pending_;
    std::uint64_t version_ = 1;
    std::unique_ptr<RenderCache> renderCache_;
};

}  // namespace tnd
