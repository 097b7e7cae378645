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
// straight alpha, rows top to bottom. Areas are given in page pixels and
// drawn at scale() canvas pixels each (a page shown on a larger screen stays
// sharp). Everything drawn is blended over what is there and cut to the
// innermost clip rectangle (the whole canvas when none is set).
class WebCanvas {
public:
    // width × height page pixels; scale is clamped to 1..4.
    WebCanvas(int width, int height, double scale = 1);

    // Canvas pixels.
    int width() const { return width_; }
    int height() const { return height_; }
    double scale() const { return scale_; }
    const std::vector<std::uint8_t>& pixels() const { return rgba_; }
    std::vector<std::uint8_t> takePixels() { return std::move(rgba_); }
    // 0xAARRGGBB of one canvas pixel; 0 outside.
    std::uint32_t pixel(int x, int y) const;

    // Clips nest: a new one is cut to the current one.
    void pushClip(const CanvasRect& r);
    void popClip();

    // colour as 0xAARRGGBB.
    void fillRect(const CanvasRect& r, std::uint32_t argb);
    // An RGBA8 picture of sw × sh pixels stretched over dst (mixed from its
    // neighbours when enlarged, the nearest pixel else), its alpha multiplied
    // by opacity (0..255).
    void drawPicture(const std::uint8_t* rgba, int sw, int sh, const CanvasRect& dst, int opacity = 255);
    // The same with dst in canvas pixels (for pictures drawn at the canvas's scale).
    void drawPictureAtPixels(const std::uint8_t* rgba, int sw, int sh, const CanvasRect& dst, int opacity = 255);

private:
    CanvasRect clip() const;
    CanvasRect toPixels(const CanvasRect& r) const;
    void drawEnlarged(const std::uint8_t* rgba, int sw, int sh, const CanvasRect& dst, const CanvasRect& area,
                      int opacity);
    void blend(std::uint8_t* d, const std::uint8_t* rgb, int alpha);

    double scale_;
    int width_;
    int height_;
    std::vector<std::uint8_t> rgba_;
    std::vector<CanvasRect> clips_;
};

}  // namespace tnd
