#pragma once

#include <cstdint>
#include <vector>

namespace tnd {

// A clip rectangle or an area on a WebCanvas, in pixels.
struct CanvasRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
};

// The pixels a web page is drawn into: opaque white at first, RGBA8 with
// straight alpha, rows top to bottom. Everything drawn is blended over what
// is there and cut to the innermost clip rectangle (the whole canvas when
// none is set).
class WebCanvas {
public:
    WebCanvas(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<std::uint8_t>& pixels() const { return rgba_; }
    std::vector<std::uint8_t> takePixels() { return std::move(rgba_); }
    // 0xAARRGGBB of one pixel; 0 outside.
    std::uint32_t pixel(int x, int y) const;

    // Clips nest: a new one is cut to the current one.
    void pushClip(const CanvasRect& r);
    void popClip();

    // colour as 0xAARRGGBB.
    void fillRect(const CanvasRect& r, std::uint32_t argb);
    // An RGBA8 picture of sw × sh pixels stretched over dst (nearest pixel),
    // its alpha multiplied by opacity (0..255).
    void drawPicture(const std::uint8_t* rgba, int sw, int sh, const CanvasRect& dst, int opacity = 255);

private:
    CanvasRect clip() const;
    void blend(std::uint8_t* d, const std::uint8_t* rgb, int alpha);

    int width_;
    int height_;
    std::vector<std::uint8_t> rgba_;
    std::vector<CanvasRect> clips_;
};

}  // namespace tnd
