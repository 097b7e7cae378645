#include "engine/render/TextRasteriser.h"

#include "engine/data/Log.h"
#include "engine/display/BitmapData.h"
#include "engine/display/TextField.h"
#include "engine/render/FontSet.h"
#include "engine/render/TextLayout.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>

namespace tnd {

namespace {

// A rectangle of image pixels, right and bottom excluded.
struct PixelRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// Straight-alpha "over" of one colour at alpha sa onto an RGBA pixel.
void blend(uint8_t* d, const uint32_t (&src)[3], uint32_t sa) {
    const uint32_t da = d[3] * (255 - sa) / 255;
    const uint32_t outA = sa + da;
    if (outA == 0) return;
    for (int ch = 0; ch < 3; ++ch) d[ch] = uint8_t((src[ch] * sa + d[ch] * da + outA / 2) / outA);
    d[3] = uint8_t(outA);
}

// An ARGB8888 glyph surface drawn over the image at (left, top), only inside clip.
void composite(const SDL_Surface& glyphs, int left, int top, const PixelRect& clip, TextImage& image) {
    for (int gy = 0; gy < glyphs.h; ++gy) {
        const int y = top + gy;
        if (y < clip.top || y >= clip.bottom) continue;
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(glyphs.pixels) + gy * glyphs.pitch);
        for (int gx = 0; gx < glyphs.w; ++gx) {
            const int x = left + gx;
            const uint32_t argb = row[gx];
            const uint32_t sa = argb >> 24;
            if (x < clip.left || x >= clip.right || sa == 0) continue;
            const uint32_t src[3] = {(argb >> 16) & 255, (argb >> 8) & 255, argb & 255};
            blend(&image.rgba[(size_t(y) * image.width + x) * 4], src, sa);
        }
    }
}

// Every piece of the layout in one colour (or its own when color is empty),
// drawn with the given font, each shifted up and left by `outline` pixels as
// SDL_ttf widens outlined text on every side.
void drawPieces(const TextLayout& layout, TTF_Font* font, std::optional<uint32_t> color, int outline,
                const PixelRect& clip, TextImage& image) {
    for (const TextPiece& piece : layout.pieces()) {
        const uint32_t rgb = color.value_or(piece.color);
        SDL_Color sdl{uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb), 255};
        SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, piece.text.c_str(), sdl);
        if (!glyphs) continue;
        composite(*glyphs, piece.x - image.x - outline,
                  layout.gutter() + piece.line * layout.lineHeight() - image.y - outline, clip, image);
        SDL_FreeSurface(glyphs);
    }
}

// The image's own alpha shape in the shadow colour, moved by (dx, dy), put
// under it; `above` holds the text's pixels meanwhile.
void addShadow(const TextFormat& format, int dx, int dy, TextImage& image, std::vector<uint8_t>& above) {
    above.swap(image.rgba);
    image.rgba.assign(above.size(), 0);
    const uint32_t shade[3] = {(format.shadowColor >> 16) & 255, (format.shadowColor >> 8) & 255,
                               format.shadowColor & 255};
    const double alpha = std::clamp(format.shadowAlpha, 0.0, 1.0);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const int sx = x - dx, sy = y - dy;
            uint8_t* d = &image.rgba[(size_t(y) * image.width + x) * 4];
            if (sx >= 0 && sx < image.width && sy >= 0 && sy < image.height) {
                const uint8_t a = above[(size_t(sy) * image.width + sx) * 4 + 3];
                blend(d, shade, uint32_t(std::lround(a * alpha)));
            }
            const uint8_t* s = &above[(size_t(y) * image.width + x) * 4];
            const uint32_t src[3] = {s[0], s[1], s[2]};
            if (s[3] > 0) blend(d, src, s[3]);
        }
    }
}

// Units to whole pixels, 0 for values that are not finite.
int toPixels(double units, double scale) {
    const double v = units * scale;
    return std::isfinite(v) ? int(std::lround(std::clamp(v, -1000.0, 1000.0))) : 0;
}

}  // namespace

bool TextRasteriser::rasterise(const TextField& field, double scale, TextImage& out) {
    // The pixels' storage stays for the next text.
    out.x = out.y = out.width = out.height = 0;
    out.rgba.clear();
    ++rasterCount_;
    layout_.layOut(field, fonts_, scale);
    const TextLayout& layout = layout_;
    if (layout.pieces().empty()) return false;

    // The pixels that show: the text's extent cut to the box.
    int left = INT_MAX, right = 0;
    for (const TextPiece& piece : layout.pieces()) {
        int w = 0, h = 0;
        TTF_SizeUTF8(layout.font(), piece.text.c_str(), &w, &h);
        left = std::min(left, piece.x);
        right = std::max(right, piece.x + w);
    }
    const int boxW = int(std::lround(field.boxWidth() * scale));
    const int boxH = int(std::lround(field.boxHeight() * scale));
    left = std::max(left, 0);
    right = std::min(right, boxW);
    const int top = layout.gutter();
    const int bottom = std::min(top + layout.textHeight(), boxH);
    if (right <= left || bottom <= top) return false;

    // The outline grows the shown text outward and the shadow adds its offset;
    // the text itself stays where it is.
    const TextFormat& format = field.format();
    const int outline = std::clamp(toPixels(format.outlineWidth, scale), 0, FontSet::kMaxOutline);
    const bool shadow = format.shadowAlpha > 0;
    const int dx = shadow ? toPixels(format.shadowX, scale) : 0;
    const int dy = shadow ? toPixels(format.shadowY, scale) : 0;
    const int x0 = left - outline + std::min(dx, 0), x1 = right + outline + std::max(dx, 0);
    const int y0 = top - outline + std::min(dy, 0), y1 = bottom + outline + std::max(dy, 0);
    // A text box of that size could not become a texture anyway; refused
    // before its pixels are allocated.
    if (int64_t(x1 - x0) * (y1 - y0) > BitmapData::maxPixels) {
        logLine("a text of " + std::to_string(x1 - x0) + "x" + std::to_string(y1 - y0) +
                " pixels is too large to draw");
        return false;
    }

    out.x = x0;
    out.y = y0;
    out.width = x1 - x0;
    out.height = y1 - y0;
    out.rgba.assign(size_t(out.width) * out.height * 4, 0);
    const PixelRect textRect{left - x0, top - y0, right - x0, bottom - y0};
    if (outline > 0) {
        TTF_Font* outlined = fonts_.font(format.bold, layout.pixelSize(), outline);
        const PixelRect ring{textRect.left - outline, textRect.top - outline, textRect.right + outline,
                             textRect.bottom + outline};
        if (outlined) drawPieces(layout, outlined, format.outlineColor, outline, ring, out);
    }
    drawPieces(layout, layout.font(), std::nullopt, 0, textRect, out);
    if (shadow) addShadow(format, dx, dy, out, shadowScratch_);
    return true;
}

void TextRasteriser::measure(const TextField& field, double& width, double& height) {
    layout_.layOut(field, fonts_, 1);
    width = layout_.textWidth();
    height = layout_.textHeight();
}

}  // namespace tnd
