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

    bool operator==(const TextFormat&) const = default;
};

}  // namespace tnd
