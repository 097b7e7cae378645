#pragma once

#include <cstdint>
#include <string>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace tnd {

class FontSet;
class TextField;

// A stretch of one colour on one line, placed in pixels from the field's
// top-left corner (the 2-unit gutter and the alignment already applied).
struct TextPiece {
    std::string text;
    std::uint32_t color = 0;  // 0xRRGGBB
    int x = 0;
    int line = 0;
};

// Where a text field's characters go: the runs split into lines at "\r",
// "\n" and "\r\n", wrapped at word ends to the box when the field wraps, and
// each line aligned in the box. Sizes are in pixels at a given number of
// pixels per unit.
class TextLayout {
public:
    static constexpr double kGutter = 2;  // units between the box and the text

    // An empty layout (no pieces) when the text is empty or the font is missing.
    static TextLayout build(const TextField& field, FontSet& fonts, double scale);

    const std::vector<TextPiece>& pieces() const { return pieces_; }
    TTF_Font* font() const { return font_; }
    int pixelSize() const { return pixelSize_; }
    int lineCount() const { return lineCount_; }
    int lineHeight() const { return lineHeight_; }
    int gutter() const { return gutter_; }
    // The widest line and the height of all lines (gutter excluded).
    int textWidth() const { return textWidth_; }
    int textHeight() const { return lineCount_ * lineHeight_; }

private:
    struct Token {
        std::string text;
        std::uint32_t color = 0;
        int width = 0;
    };
    using Line = std::vector<Token>;

    void wrap(const Line& line, int available, std::vector<Line>& out) const;
    int measure(const std::string& text) const;
    void place(const std::vector<Line>& lines, const TextField& field, double scale);

    std::vector<TextPiece> pieces_;
    TTF_Font* font_ = nullptr;
    int pixelSize_ = 1;
    int lineCount_ = 0;
    int lineHeight_ = 0;
    int gutter_ = 0;
    int textWidth_ = 0;
};

}  // namespace tnd
