/*
 * Software drawing into an RGBA buffer. Callers' rectangles are turned from page pixels into
 * canvas pixels, cut to the innermost clip, and blended pixel by pixel. Clips are stored already
 * converted and already cut to their parent, so only the last one has to be looked at. Pictures
 * take one of two paths: nearest-pixel sampling at equal or smaller size, a four-pixel mix when
 * either side grows.
 */
#include "engine/web/WebCanvas.h"

#include <algorithm>
#include <cmath>

namespace tnd {

namespace {

// Rectangles that do not meet give a width or height of 0, never a negative one, so the drawing
// loops simply do not run.
CanvasRect intersect(const CanvasRect& a, const CanvasRect& b) {
    int x0 = std::max(a.x, b.x);
    int y0 = std::max(a.y, b.y);
    int x1 = std::min(a.x + a.w, b.x + b.w);
    int y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

}  // namespace

// The sizes use scale_ and the buffer uses the sizes, so the members must stay declared in this
// order. A NaN would pass through clamp, hence the isfinite test, which falls back to 1. Negative
// sizes count as 0. Filling with 255 makes the canvas opaque white.
WebCanvas::WebCanvas(int width, int height, double scale)
    : scale_(std::isfinite(scale) ? std::clamp(scale, 1.0, 4.0) : 1.0),
      width_(static_cast<int>(std::lround(std::max(0, width) * scale_))),
      height_(static_cast<int>(std::lround(std::max(0, height) * scale_))),
      rgba_(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 255) {}

std::uint32_t WebCanvas::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    const std::uint8_t* p = &rgba_[(static_cast<size_t>(y) * width_ + x) * 4];
    return (std::uint32_t(p[3]) << 24) | (std::uint32_t(p[0]) << 16) | (std::uint32_t(p[1]) << 8) | p[2];
}

// Starting from the whole canvas and only ever shrinking, the clip keeps every written pixel
// inside the buffer.
CanvasRect WebCanvas::clip() const {
    CanvasRect whole{0, 0, width_, height_};
    return clips_.empty() ? whole : clips_.back();
}

// Floors both edges instead of scaling the width, so areas that touch on the page touch on the
// canvas, without gap or overlap. At scale 1.5, x = 1 with w = 1 covers pixels 1 and 2, and its
// neighbour at x = 2 starts at pixel 3. Since scale is at least 1, a positive width never
// vanishes.
CanvasRect WebCanvas::toPixels(const CanvasRect& r) const {
    const int x0 = static_cast<int>(std::floor(r.x * scale_)), y0 = static_cast<int>(std::floor(r.y * scale_));
    const int x1 = static_cast<int>(std::floor((static_cast<double>(r.x) + r.w) * scale_));
    const int y1 = static_cast<int>(std::floor((static_cast<double>(r.y) + r.h) * scale_));
    return {x0, y0, x1 - x0, y1 - y0};
}

void WebCanvas::pushClip(const CanvasRect& r) { clips_.push_back(intersect(clip(), toPixels(r))); }

void WebCanvas::popClip() {
    if (!clips_.empty()) clips_.pop_back();
}

// Source-over with straight alpha: colours are weighted by their alphas, then divided by the
// resulting alpha. Black at alpha 128 over opaque white gives outA = 128 + 127 = 255 and a colour
// of 32385 / 255 = 127.
void WebCanvas::blend(std::uint8_t* d, const std::uint8_t* rgb, int alpha) {
    if (alpha <= 0) return;
    if (alpha >= 255) {
        d[0] = rgb[0];
        d[1] = rgb[1];
        d[2] = rgb[2];
        d[3] = 255;
        return;
    }
    const int inv = 255 - alpha;
    const int outA = alpha + d[3] * inv / 255;
    for (int c = 0; c < 3; ++c) {
        int v = (rgb[c] * alpha + d[c] * d[3] * inv / 255) / std::max(1, outA);
        d[c] = static_cast<std::uint8_t>(std::min(255, v));
    }
    d[3] = static_cast<std::uint8_t>(outA);
}

void WebCanvas::fillRect(const CanvasRect& r, std::uint32_t argb) {
    const CanvasRect area = intersect(clip(), toPixels(r));
    const std::uint8_t rgb[3] = {std::uint8_t(argb >> 16), std::uint8_t(argb >> 8), std::uint8_t(argb)};
    const int alpha = static_cast<int>(argb >> 24);
    for (int y = area.y; y < area.y + area.h; ++y) {
        std::uint8_t* row = &rgba_[(static_cast<size_t>(y) * width_ + area.x) * 4];
        for (int x = 0; x < area.w; ++x) blend(row + x * 4, rgb, alpha);
    }
}

void WebCanvas::drawPicture(const std::uint8_t* rgba, int sw, int sh, const CanvasRect& dst, int opacity) {
    drawPictureAtPixels(rgba, sw, sh, toPixels(dst), opacity);
}

void WebCanvas::drawPictureAtPixels(const std::uint8_t* rgba, int sw, int sh, const CanvasRect& dst, int opacity) {
    if (!rgba || sw <= 0 || sh <= 0 || dst.w <= 0 || dst.h <= 0) return;
    const CanvasRect area = intersect(clip(), dst);
    // Growth on one side alone is enough to choose mixing.
    if (dst.w > sw || dst.h > sh) {
        drawEnlarged(rgba, sw, sh, dst, area, opacity);
        return;
    }
    for (int y = area.y; y < area.y + area.h; ++y) {
        // Measured from dst, not from the clipped area, so a partly hidden picture keeps its
        // alignment. Shrinking 4 rows to 2 picks source rows 0 and 2. The product is taken in 64
        // bits to avoid overflow.
        const int sy = static_cast<int>(static_cast<long long>(y - dst.y) * sh / dst.h);
        std::uint8_t* row = &rgba_[(static_cast<size_t>(y) * width_ + area.x) * 4];
        for (int x = 0; x < area.w; ++x) {
            const int sx = static_cast<int>(static_cast<long long>(area.x + x - dst.x) * sw / dst.w);
            const std::uint8_t* s = rgba + (static_cast<size_t>(sy) * sw + sx) * 4;
            blend(row + x * 4, s, s[3] * opacity / 255);
        }
    }
}

// A picture drawn larger than its pixels: each canvas pixel mixes the four
// source pixels around it (weighted by their alpha, so transparent pixels
// add no dark fringe).
void WebCanvas::drawEnlarged(const std::uint8_t* rgba, int sw, int sh, const CanvasRect& dst, const CanvasRect& area,
                             int opacity) {
    for (int y = area.y; y < area.y + area.h; ++y) {
        // The halves compare pixel centres, and the clamp repeats the border pixels at the edges.
        // Enlarging 2 rows to 4 gives positions -0.25, 0.25, 0.75 and 1.25, clamped to 0, 0.25,
        // 0.75 and 1.
        const double fy = std::clamp((y - dst.y + 0.5) * sh / dst.h - 0.5, 0.0, sh - 1.0);
        const int y0 = static_cast<int>(fy), y1 = std::min(y0 + 1, sh - 1);
        const double wy = fy - y0;
        std::uint8_t* row = &rgba_[(static_cast<size_t>(y) * width_ + area.x) * 4];
        for (int x = 0; x < area.w; ++x) {
            const double fx = std::clamp((area.x + x - dst.x + 0.5) * sw / dst.w - 0.5, 0.0, sw - 1.0);
            const int x0 = static_cast<int>(fx), x1 = std::min(x0 + 1, sw - 1);
            const double wx = fx - x0;
            const std::uint8_t* corner[4] = {rgba + (static_cast<size_t>(y0) * sw + x0) * 4,
                                             rgba + (static_cast<size_t>(y0) * sw + x1) * 4,
                                             rgba + (static_cast<size_t>(y1) * sw + x0) * 4,
                                             rgba + (static_cast<size_t>(y1) * sw + x1) * 4};
            const double weight[4] = {(1 - wx) * (1 - wy), wx * (1 - wy), (1 - wx) * wy, wx * wy};
            double a = 0, c[3] = {0, 0, 0};
            for (int k = 0; k < 4; ++k) {
                // The weights add up to 1, so a ends as the mixed alpha and c as colour times
                // alpha. Halfway between opaque red and a transparent pixel, a is 127.5 and
                // dividing c by it gives back full red.
                const double wa = weight[k] * corner[k][3];
                a += wa;
                for (int i = 0; i < 3; ++i) c[i] += wa * corner[k][i];
            }
            // Four transparent corners leave nothing to draw and would divide by zero.
            if (a <= 0) continue;
            const std::uint8_t mixed[3] = {static_cast<std::uint8_t>(std::lround(c[0] / a)),
                                           static_cast<std::uint8_t>(std::lround(c[1] / a)),
                                           static_cast<std::uint8_t>(std::lround(c[2] / a))};
            blend(row + x * 4, mixed, static_cast<int>(std::lround(a)) * opacity / 255);
        }
    }
}

}  // namespace tnd
