/*
 * Loads one page into a web view and moves the view between its parked and shown heights. _start
 * either shows a page kept from before or begins a load, whose end arrives in loaded or failed;
 * the owner hears of it through onComplete and onError. StartFlg says whether the page is wanted
 * and compFlg whether a good one is held, and the view is shown only when both are 1.
 */
#include "ads/AdWebPart.h"

#include "engine/display/DisplayObjectContainer.h"
#include "engine/system/Browser.h"
#include "engine/system/Random.h"
#include "engine/web/WebView.h"

namespace tnd {

AdWebPart::AdWebPart(Services services, DisplayObjectContainer& parent, double parkY)
    : services_(std::move(services)), rule_("&xram=", services_.adNetworkFragment), parkY_(parkY) {
    view_ = std::make_shared<WebView>(services_.http, services_.fonts);
    view_->setY(parkY_);
    view_->onLoaded = [this] { loaded(); };
    view_->onError = [this](const std::string&) { failed(); };
    view_->onNavigating = [this](const std::string& wanted) { return navigate(wanted); };
    parent.addChild(view_);
}

AdWebPart::~AdWebPart() {
    // The callbacks capture this, and the view may be shared beyond this object's life.
    view_->onLoaded = nullptr;
    view_->onError = nullptr;
    view_->onNavigating = nullptr;
    if (view_->parent()) view_->parent()->removeChild(view_.get());
}

bool AdWebPart::failedTitle(const std::string& title) {
    // Only white space is no title either.
    if (title.find_first_not_of(" \t\r\n\f\v") == std::string::npos) return true;
    // The match is by case and anywhere in the title, so "Notes" fails as well as "Not Found".
    for (const char* word : {"404", "Not", "ページが"})
        if (title.find(word) != std::string::npos) return true;
    return false;
}

void AdWebPart::_set(double x, double y, int width, int height) {
    viewX_ = x;
    viewY_ = y;
    view_->setViewportSize(width, height);
    view_->setX(x);
    park();
    setUpFlg = 1;
}

void AdWebPart::_start() {
    StartFlg = 1;
    if (compFlg == 1) {
        show();
        if (onComplete) onComplete();
        return;
    }
    loadedAddress_ = address_ + "&xram=" + std::to_string(services_.random.nextInt(1, 1000));
    view_->load(loadedAddress_);
}

void AdWebPart::_stop(bool dispose) {
    park();
    StartFlg = 0;
    // Without dispose compFlg stays 1, and the next _start shows the page with no new load.
    if (!dispose) return;
    view_->clear();
    compFlg = 0;
}

void AdWebPart::loaded() {
    if (failedTitle(view_->title())) {
        park();
        failed();
        return;
    }
    compFlg = 1;
    ngFlg = 0;
    // A page that arrives after a stop is kept for the next start but not shown.
    if (StartFlg != 1) return;
    show();
    if (onComplete) onComplete();
}

void AdWebPart::failed() {
    ngFlg = 1;
    compFlg = 0;
    if (onError) onError();
}

void AdWebPart::show() { view_->setY(viewY_); }
void AdWebPart::park() { view_->setY(parkY_); }

bool AdWebPart::navigate(const std::string& wanted) {
    LinkRequest request;
    request.current = view_->location();
    request.wanted = wanted;
    request.home = address_;
    request.lastLoaded = loadedAddress_;
    request.loaded = view_->isLoaded();
    if (rule_.decide(request) == LinkTarget::View) return true;
    services_.browser.open(wanted);
    return false;
}

}  // namespace tnd
