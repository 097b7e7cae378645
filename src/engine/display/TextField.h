#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/display/DisplayObject.h"
#include "engine/display/RenderCache.h"
#include "engine/display/TextFormat.h"
#include "engine/display/TextMeasurer.h"

namespace tnd {

// A stretch of text in one colour; no colour means the format's colour.
struct TextRun {
    std::string text;
    std::optional<std::uint32_t> color;

    bool operator==(const TextRun&) const = default;
};

// A box of UTF-8 text. "\r", "\n" and "\r\n" each break a line. Text is set
// plain (setText) or in a small rich form (setHtmlText) where
// <font color='#RRGGBB'>...</font> (single or double quotes, nestable) colours
// its part and the entities &lt; &gt; &amp; &quot; &apos; stand for their
// characters; every other piece of markup is kept as plain text.
//
// version() is bumped only when the text, its colours, the format or the box
// really change (noted in DrawChanges too), so the renderer re-rasterises
// only then. The node is touched anywhere in its box (boxWidth × boxHeight
// from its origin).
class TextField : public DisplayObject {
public:
    TextField() : DisplayObject(Kind::TextField) {}

    // The plain text (for rich text: the runs joined, markup removed).
    const std::string& text() const { return text_; }
    void setText(std::string_view text);
    void setHtmlText(std::string_view html);
    const std::vector<TextRun>& runs() const { return runs_; }

    const TextFormat& format() const { return format_; }
    void setFormat(const TextFormat& format);

    double boxWidth() const { return boxWidth_; }
    double boxHeight() const { return boxHeight_; }
    void setBoxSize(double w, double h);
    // Setting a text field's width or height sizes its box (no scaling).
    void setWidth(double w) override;
    void setHeight(double h) override;
    bool multiline() const { return multiline_; }
    void setMultiline(bool v);
    bool wordWrap() const { return wordWrap_; }
    void setWordWrap(bool v);

    // Size of the laid-out text, from the installed measurer; without one, an
    // estimate (half the font size per ASCII character, the full size per
    // other character, size + leading per line).
    double textWidth() const;
    double textHeight() const;
    static void setMeasurer(std::shared_ptr<TextMeasurer> measurer);

    std::uint64_t version() const { return version_; }
    RenderCache* renderCache() const { return renderCache_.get(); }
    void setRenderCache(std::unique_ptr<RenderCache> cache) { renderCache_ = std::move(cache); }

    std::optional<Rect> contentBounds() const override;
    bool contentContains(Point local) const override;
    bool isInteractive() const override { return true; }

private:
    // Takes the runs in parsed_ when they differ from the shown ones.
    void takeParsed();
    void changed();
    void measure() const;

    std::string text_;
    std::string html_;  // the source of the runs when they came from setHtmlText
    std::vector<TextRun> runs_;
    std::vector<TextRun> parsed_;  // the next runs, built here to reuse their storage
    TextFormat format_;
    double boxWidth_ = 100;
    double boxHeight_ = 100;
    bool multiline_ = false;
    bool wordWrap_ = false;
    std::uint64_t version_ = 1;
    mutable std::uint64_t measuredVersion_ = 0;
    mutable std::uint64_t measuredGeneration_ = 0;
    mutable double textWidth_ = 0;
    mutable double textHeight_ = 0;
    std::unique_ptr<RenderCache> renderCache_;
};

}  // namespace tnd
