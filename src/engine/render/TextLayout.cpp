#include "engine/render/TextLayout.h"

#include "engine/display/TextField.h"
#include "engine/render/FontSet.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

namespace tnd {

namespace {

// Length in bytes of the UTF-8 character that starts with byte c.
size_t charLength(unsigned char c) {
    if (c >= 0xF0) return 4;
    if (c >= 0xE0) return 3;
    if (c >= 0xC0) return 2;
    return 1;
}

}  // namespace

TextLayout::Token& TextLayout::nextToken(std::vector<Token>& list, size_t& count) {
    if (count == list.size()) list.emplace_back();
    return list[count++];
}

TextPiece& TextLayout::nextPiece() {
    if (pieceCount_ == pieces_.size()) pieces_.emplace_back();
    return pieces_[pieceCount_++];
}

void TextLayout::splitLines(const TextField& field) {
    tokenCount_ = 0;
    hardLines_ = 1;
    for (const TextRun& run : field.runs()) {
        const uint32_t color = run.color.value_or(field.format().color);
        size_t begin = 0;
        for (size_t i = 0; i <= run.text.size(); ++i) {
            const bool end = i == run.text.size();
            if (!end && run.text[i] != '\r' && run.text[i] != '\n') continue;
            if (i > begin) {
                Token& token = nextToken(tokens_, tokenCount_);
                token.text.assign(run.text, begin, i - begin);
                token.color = color;
                token.line = hardLines_ - 1;
            }
            if (end) break;
            if (run.text[i] == '\r' && i + 1 < run.text.size() && run.text[i + 1] == '\n') ++i;
            begin = i + 1;
            ++hardLines_;
        }
    }
}

int TextLayout::measure(const std::string& text) const {
    int w = 0, h = 0;
    if (text.empty() || TTF_SizeUTF8(font_, text.c_str(), &w, &h) != 0) return 0;
    return w;
}

TextLayout TextLayout::build(const TextField& field, FontSet& fonts, double scale) {
    TextLayout layout;
    layout.layOut(field, fonts, scale);
    return layout;
}

void TextLayout::layOut(const TextField& field, FontSet& fonts, double scale) {
    pieceCount_ = 0;
    lineCount_ = 0;
    lineHeight_ = 0;
    textWidth_ = 0;
    const TextFormat& format = field.format();
    const double pixelSize = format.size * scale;
    pixelSize_ = std::isfinite(pixelSize) ? int(std::lround(std::clamp(pixelSize, 1.0, 1000.0))) : 1;
    font_ = fonts.font(format.bold, pixelSize_);
    gutter_ = int(std::lround(kGutter * scale));
    if (font_) {
        lineHeight_ = std::max(1, TTF_FontLineSkip(font_) + int(std::lround(format.leading * scale)));
        const int available = int(std::lround(field.boxWidth() * scale)) - 2 * gutter_;
        splitLines(field);
        if (field.wordWrap())
            place(wrapped_, wrappedCount_, wrap(available), field, scale);
        else
            place(tokens_, tokenCount_, hardLines_, field, scale);
    }
    pieces_.resize(pieceCount_);
}

// Greedy wrapping: words (up to and with their following space) fill a line
// while they fit; a word wider than the whole line is cut between characters.
int TextLayout::wrap(int available) {
    wrappedCount_ = 0;
    int line = 0;
    int width = 0;
    int hardLine = 0;
    auto flush = [&] {
        ++line;
        width = 0;
    };
    auto add = [&](const std::string& text, size_t length, uint32_t color) {
        Token& token = nextToken(wrapped_, wrappedCount_);
        token.text.assign(text, 0, length);
        token.color = color;
        token.line = line;
    };
    for (size_t t = 0; t < tokenCount_; ++t) {
        const Token& token = tokens_[t];
        // Each line break of the text starts a new line.
        for (; hardLine < token.line; ++hardLine) flush();
        size_t start = 0;
        while (start < token.text.size()) {
            size_t end = token.text.find(' ', start);
            end = end == std::string::npos ? token.text.size() : end + 1;
            word_.assign(token.text, start, end - start);
            start = end;
            int w = measure(word_);
            if (width > 0 && width + w > available) flush();
            while (w > available && word_.size() > 1) {
                size_t cut = 0;
                while (cut < word_.size()) {
                    size_t next = cut + charLength(static_cast<unsigned char>(word_[cut]));
                    probe_.assign(word_, 0, next);
                    if (cut > 0 && measure(probe_) > available) break;
                    cut = next;
                }
                if (cut >= word_.size()) break;
                add(word_, cut, token.color);
                flush();
                word_.erase(0, cut);
                w = measure(word_);
            }
            add(word_, word_.size(), token.color);
            width += w;
        }
    }
    for (; hardLine < hardLines_ - 1; ++hardLine) flush();
    return line + 1;
}

void TextLayout::place(const std::vector<Token>& tokens, size_t count, int lines, const TextField& field,
                       double scale) {
    lineCount_ = lines;
    const int box = int(std::lround(field.boxWidth() * scale)) - 2 * gutter_;
    size_t t = 0;
    for (int index = 0; index < lineCount_; ++index) {
        // Neighbouring words of one colour become one piece, measured whole.
        const size_t first = pieceCount_;
        for (; t < count && tokens[t].line == index; ++t) {
            if (pieceCount_ > first && pieces_[pieceCount_ - 1].color == tokens[t].color) {
                pieces_[pieceCount_ - 1].text += tokens[t].text;
                continue;
            }
            TextPiece& piece = nextPiece();
            piece.text.assign(tokens[t].text);
            piece.color = tokens[t].color;
            piece.x = 0;
            piece.line = index;
        }
        int x = 0;
        for (size_t p = first; p < pieceCount_; ++p) {
            pieces_[p].x = x;
            x += measure(pieces_[p].text);
        }
        textWidth_ = std::max(textWidth_, x);
        int shift = gutter_;
        if (field.format().align == TextAlign::Center) shift += (box - x) / 2;
        if (field.format().align == TextAlign::Right) shift += box - x;
        for (size_t p = first; p < pieceCount_; ++p) pieces_[p].x += shift;
    }
}

}  // namespace tnd
