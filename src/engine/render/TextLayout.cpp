#include "engine/render/TextLayout.h"

#include "engine/display/TextField.h"
#include "engine/render/FontSet.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

namespace tnd {

namespace {

// The runs cut into lines at every line break.
std::vector<std::vector<std::pair<std::string, uint32_t>>> splitLines(const TextField& field) {
    std::vector<std::vector<std::pair<std::string, uint32_t>>> lines(1);
    for (const TextRun& run : field.runs()) {
        const uint32_t color = run.color.value_or(field.format().color);
        std::string part;
        for (size_t i = 0; i < run.text.size(); ++i) {
            char c = run.text[i];
            if (c != '\r' && c != '\n') {
                part += c;
                continue;
            }
            if (c == '\r' && i + 1 < run.text.size() && run.text[i + 1] == '\n') ++i;
            if (!part.empty()) lines.back().emplace_back(part, color);
            part.clear();
            lines.emplace_back();
        }
        if (!part.empty()) lines.back().emplace_back(part, color);
    }
    return lines;
}

// Length in bytes of the UTF-8 character that starts with byte c.
size_t charLength(unsigned char c) {
    if (c >= 0xF0) return 4;
    if (c >= 0xE0) return 3;
    if (c >= 0xC0) return 2;
    return 1;
}

}  // namespace

int TextLayout::measure(const std::string& text) const {
    int w = 0, h = 0;
    if (text.empty() || TTF_SizeUTF8(font_, text.c_str(), &w, &h) != 0) return 0;
    return w;
}

TextLayout TextLayout::build(const TextField& field, FontSet& fonts, double scale) {
    TextLayout layout;
    const TextFormat& format = field.format();
    const double pixelSize = format.size * scale;
    layout.pixelSize_ = std::isfinite(pixelSize) ? int(std::lround(std::clamp(pixelSize, 1.0, 1000.0))) : 1;
    layout.font_ = fonts.font(format.bold, layout.pixelSize_);
    layout.gutter_ = int(std::lround(kGutter * scale));
    if (!layout.font_) return layout;
    layout.lineHeight_ = std::max(1, TTF_FontLineSkip(layout.font_) + int(std::lround(format.leading * scale)));

    const int available = int(std::lround(field.boxWidth() * scale)) - 2 * layout.gutter_;
    std::vector<Line> lines;
    for (const auto& parts : splitLines(field)) {
        Line line;
        for (const auto& [text, color] : parts) line.push_back({text, color, 0});
        if (!field.wordWrap()) {
            lines.push_back(std::move(line));
            continue;
        }
        layout.wrap(line, available, lines);
    }
    layout.place(lines, field, scale);
    return layout;
}

// Greedy wrapping: words (up to and with their following space) fill a line
// while they fit; a word wider than the whole line is cut between characters.
void TextLayout::wrap(const Line& line, int available, std::vector<Line>& out) const {
    Line current;
    int width = 0;
    auto flush = [&] {
        out.push_back(std::move(current));
        current.clear();
        width = 0;
    };
    for (const Token& token : line) {
        size_t start = 0;
        while (start < token.text.size()) {
            size_t end = token.text.find(' ', start);
            end = end == std::string::npos ? token.text.size() : end + 1;
            std::string word = token.text.substr(start, end - start);
            start = end;
            int w = measure(word);
            if (width > 0 && width + w > available) flush();
            while (w > available && word.size() > 1) {
                size_t cut = 0;
                while (cut < word.size()) {
                    size_t next = cut + charLength(static_cast<unsigned char>(word[cut]));
                    if (cut > 0 && measure(word.substr(0, next)) > available) break;
                    cut = next;
                }
                if (cut >= word.size()) break;
                current.push_back({word.substr(0, cut), token.color, 0});
                flush();
                word.erase(0, cut);
                w = measure(word);
            }
            current.push_back({word, token.color, w});
            width += w;
        }
    }
    out.push_back(std::move(current));
}

void TextLayout::place(const std::vector<Line>& lines, const TextField& field, double scale) {
    lineCount_ = int(lines.size());
    const int box = int(std::lround(field.boxWidth() * scale)) - 2 * gutter_;
    for (int index = 0; index < lineCount_; ++index) {
        // Neighbouring words of one colour become one piece, measured whole.
        size_t first = pieces_.size();
        for (const Token& token : lines[size_t(index)]) {
            if (pieces_.size() > first && pieces_.back().color == token.color) {
                pieces_.back().text += token.text;
                continue;
            }
            pieces_.push_back({token.text, token.color, 0, index});
        }
        int x = 0;
        for (size_t p = first; p < pieces_.size(); ++p) {
            pieces_[p].x = x;
            x += measure(pieces_[p].text);
        }
        textWidth_ = std::max(textWidth_, x);
        int shift = gutter_;
        if (field.format().align == TextAlign::Center) shift += (box - x) / 2;
        if (field.format().align == TextAlign::Right) shift += box - x;
        for (size_t p = first; p < pieces_.size(); ++p) pieces_[p].x += shift;
    }
}

}  // namespace tnd
