#pragma once

#include <cstdint>

namespace tnd {

enum class TextAlign { Left, Center, Right };

// How a text field's characters look and sit in its box.
struct TextFormat {
    double size = 12;           // font size in units
    std::uint32_t color = 0;    // 0xRRGGBB, for text without a colour of its own
    bool bold = false;
    TextAlign align = TextAlign::Left;
    double leading = 0;         // extra space between lines, in units
    // A ring of outlineColor around every glyph, outlineWidth units thick.
    std::uint32_t outlineColor = 0;
    double outlineWidth = 0;    // 0: none
    // The text's shape again under it, in shadowColor at shadowAlpha (0..1),
    // moved by (shadowX, shadowY) units.
    std::uint32_t shadowColor = 0;
    double shadowAlpha = 0;     // 0: none
    double shadowX = 0;
    double shadowY = 0;

    bool operator==(const TextFormat&) const = default;
};

}  // namespace tnd
