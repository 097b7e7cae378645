#pragma once

#include <litehtml.h>

#include <set>
#include <string>

#include "engine/web/PageContainer.h"
#include "engine/web/WebCanvas.h"

namespace tnd {

class FontSet;
class WebImages;

// One HTML page laid out by litehtml for a viewport width: built from its
// text and address, laid out again when its pictures arrive, drawn into a
// canvas, and asked which link a press at a point lands on. The title is
// reported as a browser reports it: white space collapsed and trimmed.
class WebPage {
public:
    // Pages longer than this are cut there (a picture must fit a texture).
    static constexpr int kMaxHeight = 8000;

    WebPage(FontSet& fonts, WebImages& images);

    // Style sheets the page links to, given before build().
    void setStyle(const std::string& address, std::string css) { container_.setStyle(address, std::move(css)); }
    // Parses and lays out the page; false when nothing could be built.
    bool build(const std::string& html, const std::string& address, int width, int viewHeight);
    // Lays the built page out again (its pictures' sizes may have changed).
    void layout();
    bool built() const { return document_ != nullptr; }

    int width() const { return width_; }
    // Height of the laid-out page, at least the viewport's, at most kMaxHeight.
    int height() const;
    const std::string& title() const { return title_; }
    const std::set<std::string>& missingStyles() const { return container_.missingStyles(); }

    // The whole page (width × height()) drawn, at scale canvas pixels per page pixel.
    WebCanvas draw(double scale = 1);
    // The absolute address of the link under (x, y) in page pixels; empty when none.
    std::string linkAt(int x, int y);

    // White space runs turned into one space, and none at either end.
    static std::string collapseSpace(const std::string& text);

private:
    PageContainer container_;
    litehtml::context context_;
    litehtml::document::ptr document_;
    int width_ = 0;
    int viewHeight_ = 0;
    std::string title_;
};

}  // namespace tnd
