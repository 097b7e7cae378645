/*
 * Answers litehtml's questions while a page is parsed, laid out, drawn and pressed. Setting the
 * page comes first, since the title and base address arrive during parsing and the addresses that
 * follow resolve against that base. Layout then creates fonts, measures words and asks for picture
 * sizes, and drawing sends the same font handles back with a WebCanvas. Coordinates stay in page
 * pixels and the canvas scales them; text is the exception, being rasterised at the canvas's scale
 * and placed in canvas pixels. Sheets and pictures not yet at hand are noted or requested, and the
 * page goes on without them.
 */
#include "engine/web/PageContainer.h"

#include "engine/display/TextField.h"
#include "engine/render/FontSet.h"
#include "engine/render/TextLayout.h"
#include "engine/web/WebCanvas.h"
#include "engine/web/WebImages.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <cmath>

namespace tnd {

namespace {

// The casts come before the shifts because an alpha of 128 or more shifted by 24 would not fit a
// signed int. Half-transparent red (alpha 128) becomes 0x80FF0000.
std::uint32_t argbOf(const litehtml::web_color& c) {
    return (std::uint32_t(c.alpha) << 24) | (std::uint32_t(c.red) << 16) | (std::uint32_t(c.green) << 8) | c.blue;
}

// The handle is the pointer WebPage::draw() passed to the document, so it holds only for the
// length of that call.
WebCanvas* canvasOf(litehtml::uint_ptr hdc) { return reinterpret_cast<WebCanvas*>(hdc); }

CanvasRect rectOf(const litehtml::position& p) { return {p.x, p.y, p.width, p.height}; }

}  // namespace

PageContainer::PageContainer(FontSet& fonts, WebImages& images) : fonts_(fonts), images_(images), text_(fonts) {}

// Resets what belongs to a single page. Style sheets stay, so a page built again finds those given
// since; fonts stay too, because a former document still holds handles to them until it is
// destroyed.
void PageContainer::setPage(const std::string& address, int viewWidth, int viewHeight) {
    base_ = address;
    title_.clear();
    clicked_.clear();
    missing_.clear();
    viewWidth_ = viewWidth;
    viewHeight_ = viewHeight;
}

// With no base address the reference is returned as it stands, relative or not.
std::string PageContainer::resolve(const std::string& reference) const {
    if (base_.empty()) return reference;
    return litehtml::resolve(litehtml::url(base_), litehtml::url(reference)).string();
}

// The key under which a picture is both requested and found, so loading, sizing and drawing must
// all go through here. A picture named in a style sheet is relative to that sheet, which is itself
// relative to the page: for page /a/p.html, sheet css/m.css and picture ../i.png the result is
// /a/i.png. A null or empty source gives an empty address, which WebImages ignores.
std::string PageContainer::pictureAddress(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl) const {
    if (!src || !*src) return {};
    std::string reference = src;
    if (baseurl && *baseurl)
        return litehtml::resolve(litehtml::url(resolve(baseurl)), litehtml::url(reference)).string();
    return resolve(reference);
}

// The handle is the address of a Font owned by fontList_. Each Font is allocated on its own, so
// handles stay valid while the list grows, until delete_font() is called. The face name and italic
// style play no part in the choice.
litehtml::uint_ptr PageContainer::create_font(const litehtml::tchar_t*, int size, int weight, litehtml::font_style,
                                              unsigned int decoration, litehtml::font_metrics* fm) {
    auto font = std::make_unique<Font>();
    font->size = std::clamp(size, 1, 200);
    // Two weights exist: 500 is drawn regular, 600 and 700 bold.
    font->bold = weight >= 600;
    font->decoration = decoration;
    TTF_Font* ttf = fonts_.font(font->bold, font->size);
    // Without a loaded font the metrics are estimated from the size, so layout still gets usable
    // lines: size 16 gives ascent 16, descent 4 and height 20.
    font->ascent = ttf ? TTF_FontAscent(ttf) : font->size;
    font->height = ttf ? TTF_FontLineSkip(ttf) : font->size + font->size / 4;
    if (fm) {
        fm->ascent = font->ascent;
        // SDL_ttf reports the descent as a negative number below the baseline, while litehtml
        // expects a positive one.
        fm->descent = ttf ? -TTF_FontDescent(ttf) : font->size / 4;
        fm->height = font->height;
        fm->x_height = font->size / 2;
        // Decorated text needs its spaces drawn as well, or an underline would break between
        // words.
        fm->draw_spaces = decoration != 0;
    }
    fontList_.push_back(std::move(font));
    return reinterpret_cast<litehtml::uint_ptr>(fontList_.back().get());
}

void PageContainer::delete_font(litehtml::uint_ptr hFont) {
    auto* font = reinterpret_cast<Font*>(hFont);
    std::erase_if(fontList_, [font](const std::unique_ptr<Font>& f) { return f.get() == font; });
}

// Measures with the same weight and size that draw_text() uses, so words fill the boxes laid out
// for them. A missing font, null text or failed measurement counts as width 0.
int PageContainer::text_width(const litehtml::tchar_t* text, litehtml::uint_ptr hFont) {
    auto* font = reinterpret_cast<Font*>(hFont);
    TTF_Font* ttf = font ? fonts_.font(font->bold, font->size) : nullptr;
    int w = 0, h = 0;
    if (!ttf || !text || TTF_SizeUTF8(ttf, text, &w, &h) != 0) return 0;
    return w;
}

void PageContainer::draw_text(litehtml::uint_ptr hdc, const litehtml::tchar_t* text, litehtml::uint_ptr hFont,
                              litehtml::web_color color, const litehtml::position& pos) {
    auto* font = reinterpret_cast<Font*>(hFont);
    WebCanvas* canvas = canvasOf(hdc);
    if (!font || !canvas || !text || !*text) return;
    // One line of text in a box a little wider than it, rasterised at the
    // canvas's scale: the rasteriser keeps a gutter between the box and the text.
    const double scale = canvas->scale();
    const int gutter = static_cast<int>(TextLayout::kGutter);
    TextField field;
    TextFormat format;
    format.size = font->size;
    format.bold = font->bold;
    // The field takes colour without alpha; transparency is applied once, as the opacity of the
    // finished picture.
    format.color = argbOf(color) & 0xFFFFFF;
    field.setFormat(format);
    field.setBoxSize(text_width(text, hFont) + 2 * gutter + font->size, font->height + 2 * gutter);
    field.setText(text);
    TextImage image;
    if (text_.rasterise(field, scale, image)) {
        // The image is already at canvas scale, so its position is scaled here by hand. Taking off
        // the scaled gutter puts the text, not the box around it, at pos: with x = 10 and scale
        // 1.5 the text starts at pixel 15. image.x and image.y add the picture's own offset within
        // the box.
        const int left = static_cast<int>(std::floor(pos.x * scale)) - static_cast<int>(std::lround(gutter * scale));
        const int top = static_cast<int>(std::floor(pos.y * scale)) - static_cast<int>(std::lround(gutter * scale));
        canvas->drawPictureAtPixels(image.rgba.data(), image.width, image.height,
                                    {left + image.x, top + image.y, image.width, image.height}, color.alpha);
    }
    // Lines grow with the font: size 16 gives 16 / 14 = 1 pixel, size 28 gives 2. They are in page
    // pixels and drawn even when rasterising failed.
    const int thickness = std::max(1, font->size / 14);
    if (font->decoration & litehtml::font_decoration_underline)
        canvas->fillRect({pos.x, pos.y + font->ascent + thickness, pos.width, thickness}, argbOf(color));
    if (font->decoration & litehtml::font_decoration_linethrough)
        canvas->fillRect({pos.x, pos.y + font->ascent * 2 / 3, pos.width, thickness}, argbOf(color));
}

void PageContainer::draw_list_marker(litehtml::uint_ptr hdc, const litehtml::list_marker& marker) {
    WebCanvas* canvas = canvasOf(hdc);
    if (!canvas) return;
    // Every marker kind becomes a centred square, two thirds of the box's shorter side and at
    // least 2 pixels. A 9 × 9 box gets a 6-pixel square, 1 pixel in from the left and top.
    const int side = std::max(2, std::min(marker.pos.width, marker.pos.height) * 2 / 3);
    const CanvasRect dot{marker.pos.x + (marker.pos.width - side) / 2, marker.pos.y + (marker.pos.height - side) / 2,
                         side, side};
    canvas->fillRect(dot, argbOf(marker.color));
}

void PageContainer::load_image(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl, bool) {
    images_.request(pictureAddress(src, baseurl));
}

// Reports 0 × 0 until the picture is decoded, so a page laid out earlier has to be laid out again
// to make room for it.
void PageContainer::get_image_size(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl,
                                   litehtml::size& sz) {
    const WebPicture* picture = images_.find(pictureAddress(src, baseurl));
    sz.width = picture ? picture->width : 0;
    sz.height = picture ? picture->height : 0;
}

void PageContainer::draw_background(litehtml::uint_ptr hdc, const litehtml::background_paint& bg) {
    WebCanvas* canvas = canvasOf(hdc);
    if (!canvas) return;
    // Tiles may start outside the box and run past its end; this clip cuts them and must be popped
    // on the way out.
    canvas->pushClip(rectOf(bg.clip_box));
    if (bg.color.alpha > 0) canvas->fillRect(rectOf(bg.clip_box), argbOf(bg.color));
    const WebPicture* picture = bg.image.empty() ? nullptr : images_.find(pictureAddress(bg.image.c_str(), bg.baseurl.c_str()));
    const int w = bg.image_size.width, h = bg.image_size.height;
    // A zero tile size would divide by zero below and keep the loops from advancing.
    if (picture && w > 0 && h > 0) {
        const bool repeatX = bg.repeat == litehtml::background_repeat_repeat ||
                             bg.repeat == litehtml::background_repeat_repeat_x;
        const bool repeatY = bg.repeat == litehtml::background_repeat_repeat ||
                             bg.repeat == litehtml::background_repeat_repeat_y;
        int x0 = bg.position_x, y0 = bg.position_y;  // already page coordinates
        // Moves the start back by whole tiles until it lies left of the clip box, keeping the
        // pattern's phase. With position 25, box at 0 and tiles 10 wide: 25 - (2 + 1) * 10 = -5,
        // so tiles fall at -5, 5, 15 and so on.
        if (repeatX) x0 -= ((x0 - bg.clip_box.x) / w + 1) * w;
        if (repeatY) y0 -= ((y0 - bg.clip_box.y) / h + 1) * h;
        // Without repetition the end is one past the start, so the loop runs exactly once.
        const int x1 = repeatX ? bg.clip_box.right() : x0 + 1;
        const int y1 = repeatY ? bg.clip_box.bottom() : y0 + 1;
        for (int y = y0; y < y1; y += h)
            for (int x = x0; x < x1; x += w) canvas->drawPicture(picture->rgba.data(), picture->width, picture->height, {x, y, w, h});
    }
    canvas->popClip();
}

// Each visible side is a filled strip inside the box, whatever its line style. Left and right come
// last and span the full height, so they cover the corners.
void PageContainer::draw_borders(litehtml::uint_ptr hdc, const litehtml::borders& borders,
                                 const litehtml::position& p, bool) {
    WebCanvas* canvas = canvasOf(hdc);
    if (!canvas) return;
    auto shows = [](const litehtml::border& b) {
        return b.width > 0 && b.style != litehtml::border_style_none && b.style != litehtml::border_style_hidden;
    };
    if (shows(borders.top)) canvas->fillRect({p.x, p.y, p.width, borders.top.width}, argbOf(borders.top.color));
    if (shows(borders.bottom))
        canvas->fillRect({p.x, p.bottom() - borders.bottom.width, p.width, borders.bottom.width},
                         argbOf(borders.bottom.color));
    if (shows(borders.left)) canvas->fillRect({p.x, p.y, borders.left.width, p.height}, argbOf(borders.left.color));
    if (shows(borders.right))
        canvas->fillRect({p.right() - borders.right.width, p.y, borders.right.width, p.height},
                         argbOf(borders.right.color));
}

// A relative base is resolved against the address in force, and replaces it for later references.
// Null or empty keeps the current one.
void PageContainer::set_base_url(const litehtml::tchar_t* base_url) {
    if (base_url && *base_url) base_ = resolve(base_url);
}

// Called from inside the press WebPage::linkAt() simulates; the result waits in clicked_ until
// read there.
void PageContainer::on_anchor_click(const litehtml::tchar_t* url, const litehtml::element::ptr&) {
    clicked_ = url && *url ? resolve(url) : std::string();
}

// Works byte by byte, and other transforms leave the text alone. The cast to unsigned char is
// required: UTF-8 bytes above 127 can be negative as char, which toupper and tolower do not
// accept.
void PageContainer::transform_text(litehtml::tstring& text, litehtml::text_transform tt) {
    if (tt == litehtml::text_transform_uppercase)
        for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (tt == litehtml::text_transform_lowercase)
        for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

// Looks only among sheets already given through setStyle(). An unknown one leaves text untouched
// and goes into missing_, so a caller can supply it under that same address and build again.
void PageContainer::import_css(litehtml::tstring& text, const litehtml::tstring& url, litehtml::tstring& baseurl) {
    const std::string address = baseurl.empty() ? resolve(url) : litehtml::resolve(litehtml::url(resolve(baseurl)), litehtml::url(url)).string();
    // Handed back even when the sheet is missing: addresses inside a sheet are relative to the
    // sheet itself, not to the page.
    baseurl = address;
    auto it = styles_.find(address);
    if (it == styles_.end()) {
        missing_.insert(address);
        return;
    }
    text = it->second;
}

// This call carries no drawing context, hence the separate canvas_ pointer, which is null outside
// drawing. Rounded corners are cut square.
void PageContainer::set_clip(const litehtml::position& pos, const litehtml::border_radiuses&, bool, bool) {
    if (canvas_) canvas_->pushClip(rectOf(pos));
}

void PageContainer::del_clip() {
    if (canvas_) canvas_->popClip();
}

void PageContainer::get_client_rect(litehtml::position& client) const {
    client = litehtml::position(0, 0, viewWidth_, viewHeight_);
}

// Screen and device are both the viewport, so width rules in style sheets follow the size given to
// setPage().
void PageContainer::get_media_features(litehtml::media_features& media) const {
    media.type = litehtml::media_type_screen;
    media.width = viewWidth_;
    media.height = viewHeight_;
    media.device_width = viewWidth_;
    media.device_height = viewHeight_;
    media.color = 8;
    media.monochrome = 0;
    media.color_index = 256;
    // Agrees with pt_to_px(), which counts 96 pixels to 72 points: 12 pt is 16 px.
    media.resolution = 96;
}

void PageContainer::get_language(litehtml::tstring& language, litehtml::tstring& culture) const {
    language = "ko";
    culture = "KR";
}

}  // namespace tnd
