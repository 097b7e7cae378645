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
// pixels per unit. A layout kept and laid out again reuses its storage, so
// that text changing every tick is laid out without allocating.
class TextLayout {
public:
    static constexpr double kGutter = 2;  // units between the box and the text

    // An empty layout (no pieces) when the text is empty or the font is missing.
    static TextLayout build(const TextField& field, FontSet& fonts, double scale);
    // The same, over this layout.
    void layOut(const TextField& field, FontSet& fonts, double scale);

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
    // A stretch of one colour on one line.
    struct Token {
        std::string text;
        std::uint32_t color = 0;
        int line = 0;
    };

    // The runs cut at line breaks into tokens_ (tokenCount_ of them, hardLines_ lines).
    void splitLines(const TextField& field);
    // tokens_ wrapped to `available` pixels into wrapped_; the number of lines.
    int wrap(int available);
    int measure(const std::string& text) const;
    void place(const std::vector<Token>& tokens, size_t count, int lines, const TextField& field, double scale);
    // The next token or piece of a list whose first `count` are in use.
    static Token& nextToken(std::vector<Token>& list, size_t& count);
    TextPiece& nextPiece();

    std::vector<Token> tokens_;
    size_t tokenCount_ = 0;
    int hardLines_ = 0;
    std::vector<Token> wrapped_;
    size_t wrappedCount_ = 0;
    std::string word_;   // the word being wrapped
    std::string probe_;  // a prefix of it being measured
    size_t pieceCount_ = 0;
    std::vector<TextPiece> pieces_;
    TTF_Font* font_ = nullptr;
    int pixelSize_ = 1;
    int lineCount_ = 0;
    int lineHeight_ = 0;
    int gutter_ = 0;
    int textWidth_ = 0;
};

}  // namespace tnd
