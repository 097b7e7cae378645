/*
 * Drives one litehtml document through its life: build, layout, drawing and link lookup. The
 * container collects what the document reports, and this code reads it back after each step.
 */
#include "engine/web/WebPage.h"

#include "engine/web/MasterStylesheet.h"

#include <algorithm>

namespace tnd {

WebPage::WebPage(FontSet& fonts, WebImages& images) : container_(fonts, images) {
    context_.load_master_stylesheet(masterStylesheet());
}

bool WebPage::build(const std::string& html, const std::string& address, int width, int viewHeight) {
    width_ = std::max(1, width);
    viewHeight_ = std::max(1, viewHeight);
    // Must precede parsing, which reports the title and base address and asks for style sheets.
    container_.setPage(address, width_, viewHeight_);
    document_ = litehtml::document::createFromUTF8(html.c_str(), &container_, &context_);
    title_ = collapseSpace(container_.title());
    if (!document_) return false;
    layout();
    return true;
}

void WebPage::layout() {
    if (document_) document_->render(width_);
}

// With a 600-pixel viewport, a 300-pixel page gives 600 and a 9000-pixel page 8000.
int WebPage::height() const {
    const int page = document_ ? document_->height() : 0;
    return std::clamp(page, viewHeight_, kMaxHeight);
}

WebCanvas WebPage::draw(double scale) {
    WebCanvas canvas(width_, height(), scale);
    if (!document_) return canvas;
    // Set for the clip calls, which receive no context; reset afterwards because the canvas leaves
    // this function.
    container_.setCanvas(&canvas);
    const litehtml::position clip(0, 0, width_, height());
    document_->draw(reinterpret_cast<litehtml::uint_ptr>(&canvas), 0, 0, &clip);
    container_.setCanvas(nullptr);
    return canvas;
}

// Simulates a whole press, as litehtml reports a link only through on_anchor_click(). The old link
// is cleared first so that a miss returns empty, and the final leave undoes the hover state.
std::string WebPage::linkAt(int x, int y) {
    if (!document_) return {};
    container_.clearClickedLink();
    litehtml::position::vector redraw;
    document_->on_mouse_over(x, y, x, y, redraw);
    document_->on_lbutton_down(x, y, x, y, redraw);
    document_->on_lbutton_up(x, y, x, y, redraw);
    document_->on_mouse_leave(redraw);
    return container_.clickedLink();
}

// A space is only remembered, then written before the next visible character. Leading white space
// is dropped because out is still empty, trailing because nothing follows.
std::string WebPage::collapseSpace(const std::string& text) {
    std::string out;
    bool space = false;
    for (char c : text) {
        const bool white = c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
        if (white) {
            space = !out.empty();
            continue;
        }
        if (space) out += ' ';
        space = false;
        out += c;
    }
    return out;
}

}  // namespace tnd
