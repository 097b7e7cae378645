#pragma once

#include <memory>

#include "engine/display/BitmapData.h"
#include "engine/display/DisplayObject.h"

namespace tnd {

// Shows a shared picture with its top-left corner at the node's origin, at
// the picture's size in units. It is touched where its pixels are not fully
// transparent. Without a picture it draws nothing and takes no touches.
//
// A picture drawn larger than its size for a zoom has many pixels that take
// a while to arrive (PendingPixels); a stand-in, a smaller form of the same
// picture and of the same size in units, may be drawn until they are there.
class Bitmap : public DisplayObject {
public:
    explicit Bitmap(std::shared_ptr<BitmapData> data = nullptr, bool smoothing = true)
        : DisplayObject(Kind::Bitmap), data_(std::move(data)), smoothing_(smoothing) {}

    const std::shared_ptr<BitmapData>& bitmapData() const { return data_; }
    void setBitmapData(std::shared_ptr<BitmapData> data);
    // Whether the renderer filters the picture when scaling it (else nearest pixel).
    bool smoothing() const { return smoothing_; }
    void setSmoothing(bool v);
    const std::shared_ptr<BitmapData>& standIn() const { return standIn_; }
    void setStandIn(std::shared_ptr<BitmapData> data) { standIn_ = std::move(data); }

    std::optional<Rect> contentBounds() const override;
    bool contentContains(Point local) const override;

private:
    std::shared_ptr<BitmapData> data_;
    std::shared_ptr<BitmapData> standIn_;
    bool smoothing_;
};

}  // namespace tnd
