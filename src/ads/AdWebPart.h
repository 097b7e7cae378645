#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/web/LinkRule.h"

namespace tnd {

class Browser;
class DisplayObjectContainer;
class FontSet;
class HttpClient;
class Random;
class WebView;

// The web view of a house advertisement: it loads the advertisement's
// address with a new cache-breaking "&xram=" suffix, judges the page by its
// title (an empty title, or one with "404", "Not" or "ページが" is a failed
// page), shows a good page in its viewport and parks it off-screen
// otherwise, and sends links out of the advertisement to the browser.
// `StartFlg` is 1 from the start of a load until the part is stopped:
// that is what the ad manager reports as showing.
class AdWebPart {
public:
    struct Services {
        HttpClient& http;
        FontSet& fonts;
        Browser& browser;
        Random& random;
        std::string adNetworkFragment;
    };

    // parkY: where the view waits off-screen.
    AdWebPart(Services services, DisplayObjectContainer& parent, double parkY);
    virtual ~AdWebPart();
    AdWebPart(const AdWebPart&) = delete;
    AdWebPart& operator=(const AdWebPart&) = delete;

    // Whether a page with this title counts as failed (white space only is empty).
    static bool failedTitle(const std::string& title);

    // The viewport; the view stays parked until a page shows.
    void _set(double x, double y, int width, int height);
    // Shows the loaded page at once (onComplete), or loads the address.
    void _start();
    // Parks the view and ends the showing; a disposing stop also forgets the page.
    void _stop(bool dispose);

    const std::string& address() const { return address_; }
    const std::string& loadedAddress() const { return loadedAddress_; }
    WebView& view() const { return *view_; }

    std::function<void()> onComplete;
    std::function<void()> onError;

    int32_t StartFlg = 0;
    int32_t ngFlg = 99;
    int32_t compFlg = 0;
    int32_t setUpFlg = 0;

protected:
    // The advertisement's address, without its suffix.
    void setAddress(std::string address) { address_ = std::move(address); }

private:
    void loaded();
    void failed();
    void show();
    void park();
    bool navigate(const std::string& wanted);

    Services services_;
    LinkRule rule_;
    std::shared_ptr<WebView> view_;
    double parkY_;
    double viewX_ = 0;
    double viewY_ = 0;
    std::string address_;
    std::string loadedAddress_;
};

}  // namespace tnd
