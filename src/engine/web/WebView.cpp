/*
 * Takes one address at a time through request, style sheets, layout and drawing, and shows the
 * result as a masked picture that scrolls. load() leads to pageArrived(), which builds the page;
 * if style sheets are missing, fetchStyles() collects them and builds again, and show() or fail()
 * ends the load. The HTML and the sheets are kept, so a new viewport size is laid out without a
 * new request. The pointer handlers turn a press into either a scroll or, through pressAt(),
 * another load.
 */
#include "engine/web/WebView.h"

#include "engine/display/Bitmap.h"
#include "engine/display/PointerEvent.h"
#include "engine/display/Shape.h"
#include "engine/system/HttpClient.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace tnd {

const std::string WebView::empty_;

WebView::WebView(HttpClient& http, FontSet& fonts)
    : http_(http), fonts_(fonts), images_(http), content_(std::make_shared<Bitmap>()),
      mask_(std::make_shared<Shape>()) {
    addChild(content_);
    addChild(mask_);
    content_->setMask(mask_);
    images_.setOnArrived([this] {
        // While sheets are still being fetched, page_ exists but loaded_ is false. Pictures that
        // arrive then must not show the half-styled page; the show() at the end of the load draws
        // them.
        if (!page_ || !loaded_) return;
        page_->layout();
        show();
    });
    downListener_ = addEventListener(PointerEvent::DOWN, [this](Event& e) {
        auto& p = static_cast<PointerEvent&>(e);
        onPress(p.stageX(), p.stageY());
    });
    moveListener_ = addEventListener(PointerEvent::MOVE, [this](Event& e) {
        auto& p = static_cast<PointerEvent&>(e);
        if (p.pressed()) onDrag(p.stageX(), p.stageY());
    });
    upListener_ = addEventListener(PointerEvent::UP, [this](Event& e) {
        auto& p = static_cast<PointerEvent&>(e);
        onRelease(p.stageX(), p.stageY());
    });
    // Released somewhere else: neither a drag nor a tap goes on.
    outsideListener_ = addEventListener(PointerEvent::RELEASE_OUTSIDE, [this](Event&) { pressed_ = false; });
}

WebView::~WebView() = default;

void WebView::setViewportSize(int width, int height) {
    // At least one unit each way, so layout and mask never get an empty area.
    width = std::max(1, width);
    height = std::max(1, height);
    if (width == viewWidth_ && height == viewHeight_) return;
    viewWidth_ = width;
    viewHeight_ = height;
    mask_->clear();
    mask_->fillRect(0, 0, width, height, 0xFFFFFF);
    // Laid out again from the kept html_ and styles_. loaded_ stays true, so show() sends no
    // notifications.
    if (page_ && loaded_ && build()) show();
}

void WebView::setPixelScale(double scale) {
    // NaN would pass through clamp and never equal pixelScale_, so anything not finite becomes 1.
    // A scale of 6 becomes 4 and 0.5 becomes 1. Layout is in units, so a redraw is enough.
    scale = std::isfinite(scale) ? std::clamp(scale, 1.0, 4.0) : 1.0;
    if (scale == pixelScale_) return;
    pixelScale_ = scale;
    if (page_ && loaded_) show();
}

void WebView::load(const std::string& address) {
    // The old requests go first, so that a late answer cannot be taken for the new page. The old
    // picture stays on screen until show() or fail() replaces it.
    stopLoading();
    location_ = address;
    requested_ = address;
    loading_ = true;
    loaded_ = false;
    images_.clear();
    fetch_ = http_.get(address, kTimeoutMs, [this](const HttpResult& result) { pageArrived(result); });
}

void WebView::stopLoading() {
    fetch_.reset();
    styleFetches_.clear();
    loading_ = false;
}

void WebView::clear() {
    stopLoading();
    loaded_ = false;
    page_.reset();
    images_.clear();
    html_.clear();
    styles_.clear();
    location_.clear();
    requested_.clear();
    scrollY_ = 0;
    content_->setBitmapData(nullptr);
}

void WebView::pageArrived(const HttpResult& result) {
    fetch_.reset();
    // Status 0 means that no HTTP answer came. Other statuses go on to be built, error pages
    // included.
    if (result.status == 0) {
        fail(result.error.empty() ? "no answer" : result.error);
        return;
    }
    // Set before build(), which hands location_ to the page as its address.
    if (!result.finalUrl.empty()) location_ = result.finalUrl;
    html_ = result.body;
    styles_.clear();
    if (!build()) {
        fail("the page cannot be built");
        return;
    }
    if (page_->missingStyles().empty()) {
        show();
        return;
    }
    fetchStyles();
}

// The style sheets a page links to are fetched once, all at a time; then the
// page is built again with them (those that failed count as empty).
void WebView::fetchStyles() {
    for (const std::string& address : page_->missingStyles()) {
        // The entry is made before the answer, so a sheet that fails still reaches setStyle() as
        // empty text in the second build.
        styles_[address];
        styleFetches_[address] = http_.get(address, kTimeoutMs, [this, address](const HttpResult& result) {
            if (result.ok) styles_[address] = result.body;
            styleFetches_.erase(address);
            // Only the last answer goes on: with three sheets, the first two leave entries in
            // styleFetches_ and return here. Sheets still missing after the second build are not
            // requested.
            if (!styleFetches_.empty()) return;
            if (!build()) {
                fail("the page cannot be built");
                return;
            }
            show();
        });
    }
}

bool WebView::build() {
    // Built aside and moved in on success; a failed build leaves no page at all.
    auto page = std::make_unique<WebPage>(fonts_, images_);
    for (const auto& [address, css] : styles_) page->setStyle(address, css);
    if (!page->build(html_, location_, viewWidth_, viewHeight_)) {
        page_.reset();
        return false;
    }
    page_ = std::move(page);
    return true;
}

void WebView::show() {
    // Read before loaded_ is set: redraws for pictures, size or scale are not the first showing
    // and stop before the listeners.
    const bool first = !loaded_;
    loading_ = false;
    loaded_ = true;
    WebCanvas canvas = page_->draw(pixelScale_);
    const int w = canvas.width(), h = canvas.height();
    content_->setBitmapData(std::make_shared<BitmapData>(w, h, canvas.takePixels(), canvas.scale()));
    scrollTo(scrollY_);
    if (!first) return;
    // A listener may dispose of this view: each runs from a copy, and
    // nothing of the view is touched after one that ended it.
    std::weak_ptr<bool> alive = alive_;
    auto titleListener = onTitle;
    if (titleListener) titleListener(page_->title());
    if (alive.expired()) return;
    auto loadedListener = onLoaded;
    if (loadedListener) loadedListener();
}

void WebView::fail(const std::string& why) {
    loading_ = false;
    loaded_ = false;
    content_->setBitmapData(nullptr);
    auto errorListener = onError;
    if (errorListener) errorListener(why);
}

double WebView::maxScrollY() const {
    if (!page_) return 0;
    // A page of 1200 units in a viewport of 800 scrolls by up to 400. The result is never
    // negative, which the clamp in scrollTo() relies on.
    return std::max(0, page_->height() - viewHeight_);
}

void WebView::scrollTo(double y) {
    scrollY_ = std::clamp(std::round(y), 0.0, maxScrollY());
    content_->setY(-scrollY_);
}

bool WebView::pressAt(double x, double y) {
    if (!page_ || !loaded_ || x < 0 || y < 0 || x >= viewWidth_ || y >= viewHeight_) return false;
    // The page is asked in its own coordinates: a press at y 120 with the page scrolled by 300
    // looks at 420.
    const std::string link = page_->linkAt(static_cast<int>(x), static_cast<int>(y + scrollY_));
    if (!followable(link)) return false;
    std::weak_ptr<bool> alive = alive_;
    auto navigatingListener = onNavigating;
    if (navigatingListener && !navigatingListener(link)) return false;
    // onNavigating may have disposed of the view, so load() runs only if it is still there.
    if (alive.expired()) return false;
    load(link);
    return true;
}

// Only http and https links leave the page; one that only names a place in
// the page shown (a "#" fragment) does not reload it.
bool WebView::followable(const std::string& link) const {
    auto schemeIs = [&link](const char* scheme) {
        const std::string s = scheme;
        if (link.size() <= s.size()) return false;
        for (size_t i = 0; i < s.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(link[i])) != s[i]) return false;
        return true;
    };
    if (!schemeIs("http://") && !schemeIs("https://")) return false;
    const auto hash = link.find('#');
    if (hash == std::string::npos) return true;
    const std::string here = location_.substr(0, location_.find('#'));
    // Equal up to the "#" means the same page: from page#top, a link to page#end is refused, while
    // one to other#end is followed.
    return link.compare(0, hash, here) != 0 || hash != here.size();
}

void WebView::onPress(double stageX, double stageY) {
    pressed_ = true;
    dragging_ = false;
    const Point local = globalToLocal({stageX, stageY});
    pressX_ = local.x;
    pressY_ = local.y;
    pressScroll_ = scrollY_;
}

void WebView::onDrag(double stageX, double stageY) {
    if (!pressed_) return;
    const Point local = globalToLocal({stageX, stageY});
    const double dy = local.y - pressY_;
    // The travel limit counts only until the drag starts; after that, even small moves near the
    // starting point scroll.
    if (!dragging_ && std::hypot(local.x - pressX_, dy) < kTapTravel) return;
    dragging_ = true;
    // Counted from the scroll at the press, not from the last move: pressed at scroll 200 and
    // moved up by 30, dy is -30 and the page goes to 230.
    scrollTo(pressScroll_ - dy);
}

void WebView::onRelease(double stageX, double stageY) {
    if (!pressed_) return;
    // Cleared before pressAt(), whose listener may end the view.
    pressed_ = false;
    if (dragging_) return;
    const Point local = globalToLocal({stageX, stageY});
    pressAt(local.x, local.y);
}

}  // namespace tnd
