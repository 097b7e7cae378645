#include "engine/display/TextField.h"

#include <algorithm>
#include <cmath>

#include "engine/display/HtmlText.h"

namespace tnd {

namespace {

std::shared_ptr<TextMeasurer> installedMeasurer;
std::uint64_t measurerGeneration = 1;

// Count of code points in a UTF-8 line, ASCII ones counted apart.
void countChars(std::string_view line, int& ascii, int& other) {
    ascii = other = 0;
    for (unsigned char c : line) {
        if (c < 0x80) ++ascii;
        else if ((c & 0xC0) != 0x80) ++other;
    }
}

}  // namespace

void TextField::setText(std::string_view text) {
    html_.clear();
    // Callers often set the same text every tick: nothing is built for it.
    bool plain = runs_.empty() || (runs_.size() == 1 && !runs_[0].color);
    if (plain && text == text_) return;
    parsed_.resize(text.empty() ? 0 : 1);
    if (!text.empty()) {
        parsed_[0].text.assign(text);
        parsed_[0].color.reset();
    }
    takeParsed();
}

void TextField::setHtmlText(std::string_view html) {
    // The same source gives the same runs: not parsed again.
    if (!html.empty() && html == html_) return;
    HtmlText::parse(html, parsed_);
    takeParsed();
    html_ = html;
}

void TextField::takeParsed() {
    if (parsed_ == runs_) return;
    runs_.swap(parsed_);
    text_.clear();
    for (const TextRun& r : runs_) text_ += r.text;
    changed();
}

void TextField::setFormat(const TextFormat& format) {
    if (format == format_) return;
    format_ = format;
    changed();
}

void TextField::setBoxSize(double w, double h) {
    w = std::isfinite(w) ? std::max(w, 0.0) : boxWidth_;
    h = std::isfinite(h) ? std::max(h, 0.0) : boxHeight_;
    if (w == boxWidth_ && h == boxHeight_) return;
    boxWidth_ = w;
    boxHeight_ = h;
    changed();
}

void TextField::setWidth(double w) { setBoxSize(w, boxHeight_); }

void TextField::setHeight(double h) { setBoxSize(boxWidth_, h); }

void TextField::setMultiline(bool v) {
    if (v == multiline_) return;
    multiline_ = v;
    changed();
}

void TextField::setWordWrap(bool v) {
    if (v == wordWrap_) return;
    wordWrap_ = v;
    changed();
}

void TextField::changed() {
    ++version_;
    DrawChanges::note();
}

void TextField::setMeasurer(std::shared_ptr<TextMeasurer> measurer) {
    installedMeasurer = std::move(measurer);
    ++measurerGeneration;
}

double TextField::textWidth() const {
    measure();
    return textWidth_;
}

double TextField::textHeight() const {
    measure();
    return textHeight_;
}

void TextField::measure() const {
    if (measuredVersion_ == version_ && measuredGeneration_ == measurerGeneration) return;
    measuredVersion_ = version_;
    measuredGeneration_ = measurerGeneration;
    if (installedMeasurer) {
        installedMeasurer->measure(*this, textWidth_, textHeight_);
        return;
    }
    textWidth_ = 0;
    int lines = 0;
    std::string_view rest = text_;
    while (true) {
        std::size_t br = rest.find_first_of("\r\n");
        int ascii = 0, other = 0;
        countChars(rest.substr(0, br), ascii, other);
        textWidth_ = std::max(textWidth_, ascii * format_.size / 2 + other * format_.size);
        ++lines;
        if (br == std::string_view::npos) break;
        std::size_t skip = rest.compare(br, 2, "\r\n") == 0 ? 2 : 1;
        rest.remove_prefix(br + skip);
    }
    textHeight_ = text_.empty() ? 0 : lines * (format_.size + format_.leading);
}

std::optional<Rect> TextField::contentBounds() const { return Rect{0, 0, boxWidth_, boxHeight_}; }

bool TextField::contentContains(Point local) const { return Rect{0, 0, boxWidth_, boxHeight_}.contains(local); }

}  // namespace tnd
