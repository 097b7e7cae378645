#pragma once

#include <litehtml.h>
#include <litehtml/url.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/render/TextRasteriser.h"

namespace tnd {

class FontSet;
class WebCanvas;
class WebImages;

// What the layout engine asks of its host, answered with the game's own
// pieces: NanumGothic metrics and widths from the font set, text drawn by
// the text rasteriser, boxes, borders, backgrounds and pictures drawn into a
// WebCanvas (the drawing context the engine hands back), pictures fetched
// through WebImages. It also keeps what the page tells its host: the title,
// the base address, the link pressed, the style sheets it asked for.
class PageContainer : public litehtml::document_container {
public:
    PageContainer(FontSet& fonts, WebImages& images);

    // The page's address (relative addresses resolve against it) and the
    // viewport the page is laid out for, in pixels.
    void setPage(const std::string& address, int viewWidth, int viewHeight);
    // The canvas the page is being drawn into (clips go there); null after drawing.
    void setCanvas(WebCanvas* canvas) { canvas_ = canvas; }
    const std::string& title() const { return title_; }
    // An address made absolute against the page's base.
    std::string resolve(const std::string& reference) const;

    // The link the last press landed on (resolved); empty when none.
    const std::string& clickedLink() const { return clicked_; }
    void clearClickedLink() { clicked_.clear(); }

    // Style sheets by address, given before the page is built; the ones the
    // page asked for and did not find are noted in missingStyles().
    void setStyle(const std::string& address, std::string css) { styles_[address] = std::move(css); }
    const std::set<std::string>& missingStyles() const { return missing_; }

    litehtml::uint_ptr create_font(const litehtml::tchar_t* faceName, int size, int weight,
                                   litehtml::font_style italic, unsigned int decoration,
                                   litehtml::font_metrics* fm) override;
    void delete_font(litehtml::uint_ptr hFont) override;
    int text_width(const litehtml::tchar_t* text, litehtml::uint_ptr hFont) override;
    void draw_text(litehtml::uint_ptr hdc, const litehtml::tchar_t* text, litehtml::uint_ptr hFont,
                   litehtml::web_color color, const litehtml::position& pos) override;
    int pt_to_px(int pt) const override { return pt * 96 / 72; }
    int get_default_font_size() const override { return 16; }
    const litehtml::tchar_t* get_default_font_name() const override { return "sans-serif"; }
    void draw_list_marker(litehtml::uint_ptr hdc, const litehtml::list_marker& marker) override;
    void load_image(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl, bool redraw_on_ready) override;
    void get_image_size(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl, litehtml::size& sz) override;
    void draw_background(litehtml::uint_ptr hdc, const litehtml::background_paint& bg) override;
    void draw_borders(litehtml::uint_ptr hdc, const litehtml::borders& borders, const litehtml::position& draw_pos,
                      bool root) override;
    void set_caption(const litehtml::tchar_t* caption) override { title_ = caption ? caption : ""; }
    void set_base_url(const litehtml::tchar_t* base_url) override;
    void link(const std::shared_ptr<litehtml::document>&, const litehtml::element::ptr&) override {}
    void on_anchor_click(const litehtml::tchar_t* url, const litehtml::element::ptr& el) override;
    void set_cursor(const litehtml::tchar_t*) override {}
    void transform_text(litehtml::tstring& text, litehtml::text_transform tt) override;
    void import_css(litehtml::tstring& text, const litehtml::tstring& url, litehtml::tstring& baseurl) override;
    void set_clip(const litehtml::position& pos, const litehtml::border_radiuses& bdr_radius, bool valid_x,
                  bool valid_y) override;
    void del_clip() override;
    void get_client_rect(litehtml::position& client) const override;
    std::shared_ptr<litehtml::element> create_element(const litehtml::tchar_t*, const litehtml::string_map&,
                                                      const std::shared_ptr<litehtml::document>&) override {
        return nullptr;
    }
    void get_media_features(litehtml::media_features& media) const override;
    void get_language(litehtml::tstring& language, litehtml::tstring& culture) const override;

private:
    struct Font {
        int size = 16;
        bool bold = false;
        unsigned decoration = 0;
        int ascent = 0;
        int height = 0;
    };

    std::string pictureAddress(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl) const;

    FontSet& fonts_;
    WebImages& images_;
    TextRasteriser text_;
    std::vector<std::unique_ptr<Font>> fontList_;
    std::string base_;
    std::string title_;
    std::string clicked_;
    int viewWidth_ = 0;
    int viewHeight_ = 0;
    std::map<std::string, std::string> styles_;
    std::set<std::string> missing_;
    WebCanvas* canvas_ = nullptr;
};

}  // namespace tnd
