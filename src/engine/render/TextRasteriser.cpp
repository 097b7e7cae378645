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

namespace tnd {

namespace {

// Straight-alpha "over" of an ARGB8888 glyph surface onto the RGBA image.
void composite(const SDL_Surface& glyphs, int left, int top, TextImage& image) {
    for (int gy = 0; gy < glyphs.h; ++gy) {
        const int y = top + gy;
        if (y < 0 || y >= image.height) continue;
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(glyphs.pixels) + gy * glyphs.pitch);
        for (int gx = 0; gx < glyphs.w; ++gx) {
            const int x = left + gx;
            const uint32_t argb = row[gx];
            const uint32_t sa = argb >> 24;
            if (x < 0 || x >= image.width || sa == 0) continue;
            uint8_t* d = &image.rgba[(size_t(y) * image.width + x) * 4];
            const uint32_t src[3] = {(argb >> 16) & 255, (argb >> 8) & 255, argb & 255};
            const uint32_t da = d[3] * (255 - sa) / 255;
            const uint32_t outA = sa + da;
            for (int ch = 0; ch < 3; ++ch) d[ch] = uint8_t((src[ch] * sa + d[ch] * da + outA / 2) / outA);
            d[3] = uint8_t(outA);
        }
    }
}

}  // namespace

bool TextRasteriser::rasterise(const TextField& field, double scale, TextImage& out) {
    out = TextImage{};
    ++rasterCount_;
    TextLayout layout = TextLayout::build(field, fonts_, scale);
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
    // A text box of that size could not become a texture anyway; refused
    // before its pixels are allocated.
    if (int64_t(right - left) * (bottom - top) > BitmapData::maxPixels) {
        logLine("a text of " + std::to_string(right - left) + "x" + std::to_string(bottom - top) +
                " pixels is too large to draw");
        return false;
    }

    out.x = left;
    out.y = top;
    out.width = right - left;
    out.height = bottom - top;
    out.rgba.assign(size_t(out.width) * out.height * 4, 0);
    for (const TextPiece& piece : layout.pieces()) {
        SDL_Color color{uint8_t(piece.color >> 16), uint8_t(piece.color >> 8), uint8_t(piece.color), 255};
        SDL_Surface* glyphs = TTF_RenderUTF8_Blended(layout.font(), piece.text.c_str(), color);
        if (!glyphs) continue;
        composite(*glyphs, piece.x - left, top + piece.line * layout.lineHeight() - out.y, out);
        SDL_FreeSurface(glyphs);
    }
    return true;
}

void TextRasteriser::measure(const TextField& field, double& width, double& height) {
    TextLayout layout = TextLayout::build(field, fonts_, 1);
    width = layout.textWidth();
    height = layout.textHeight();
}

}  // namespace tnd
