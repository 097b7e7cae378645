#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/display/Sprite.h"
#include "engine/display/Subscription.h"
#include "engine/web/WebImages.h"
#include "engine/web/WebPage.h"

namespace tnd {

class Bitmap;
class FontSet;
struct HttpResult;
class HttpClient;
class Shape;

// A web page shown in the display tree: place it like any node, give it a
// viewport size and an address, and it fetches the page through the HTTP
// client (redirects followed, the final address kept), fetches the style
// sheets and pictures the page names, lays the page out with litehtml and
// draws it into a picture shown inside the viewport. A page taller than the
// viewport scrolls: a drag moves it, scrollTo sets it. A press that does not
// drag and lands on a link asks onNavigating and, unless that says no,
// loads the link.
//
// Notifications, all on the main loop: onTitle with the page's title (white
// space collapsed and trimmed, as browsers report it), then onLoaded once a
// page is shown; onError when no page arrived (no answer, the address
// refused, a page that cannot be built). An HTTP error page that has a body
// (a "404" page) is a page like any other: it is shown and its title
// reported. Nothing shows until the first page has arrived.
class WebView : public Sprite {
public:
    static constexpr int32_t kTimeoutMs = 30000;
    // A press that moves less than this (units) is a press, not a drag.
    static constexpr double kTapTravel = 10;

    WebView(HttpClient& http, FontSet& fonts);
    ~WebView() override;

    // The area the page is shown in, from this node's origin, in units (one
    // unit is one page pixel); a built page is laid out again for a new width.
    void setViewportSize(int width, int height);
    int viewportWidth() const { return viewWidth_; }
    int viewportHeight() const { return viewHeight_; }

    // Screen pixels per unit the page is drawn at (1..4; the stage's scale on
    // the screen keeps text sharp); a shown page is drawn again.
    void setPixelScale(double scale);
    double pixelScale() const { return pixelScale_; }

    // Starts loading an address; a load under way is dropped.
    void load(const std::string& address);
    // Drops a load under way (no notification follows).
    void stopLoading();
    // Shows nothing and forgets the page, its pictures and any load.
    void clear();

    // The address asked for, or after the page arrived the address that answered.
    const std::string& location() const { return location_; }
    // The address last given to load() (a link followed included), before any redirect.
    const std::string& requestedAddress() const { return requested_; }
    const std::string& title() const { return page_ ? page_->title() : empty_; }
    bool isLoading() const { return loading_; }
    // A page is shown (the last load finished).
    bool isLoaded() const { return loaded_; }

    double scrollY() const { return scrollY_; }
    double maxScrollY() const;
    void scrollTo(double y);
    // A press at a point of the viewport: follows the link there, if any
    // (http and https only; a link to a place in the same page is no
    // navigation). True when it started a navigation.
    bool pressAt(double x, double y);

    // The laid-out page; null before the first page.
    WebPage* page() const { return page_.get(); }

    std::function<void(const std::string& title)> onTitle;
    std::function<void()> onLoaded;
    std::function<void(const std::string& why)> onError;
    // Asked before a link loads; false cancels the navigation.
    std::function<bool(const std::string& address)> onNavigating;

private:
    void pageArrived(const HttpResult& result);
    void fetchStyles();
    bool build();
    void show();
    void fail(const std::string& why);
    bool followable(const std::string& link) const;
    void onPress(double stageX, double stageY);
    void onDrag(double stageX, double stageY);
    void onRelease(double stageX, double stageY);

    HttpClient& http_;
    FontSet& fonts_;
    WebImages images_;
    std::unique_ptr<WebPage> page_;
    std::shared_ptr<Bitmap> content_;
    std::shared_ptr<Shape> mask_;
    int viewWidth_ = 0;
    int viewHeight_ = 0;
    std::string location_;
    std::string requested_;
    std::string html_;
    std::map<std::string, std::string> styles_;
    std::map<std::string, Subscription> styleFetches_;
    Subscription fetch_;
    bool loading_ = false;
    bool loaded_ = false;
    double scrollY_ = 0;
    double pixelScale_ = 1;
    bool pressed_ = false;
    bool dragging_ = false;
    double pressX_ = 0, pressY_ = 0, pressScroll_ = 0;
    Subscription downListener_, moveListener_, upListener_, outsideListener_;
    // Ends with the view: listeners that dispose of it are noticed.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    static const std::string empty_;
};

}  // namespace tnd
