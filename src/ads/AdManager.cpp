/*
 * Builds the native back end, the full-screen clips and the banner handles, then turns requests
 * from the root into starts, stops and pauses on them. A house advertisement that starts ends the
 * other two full-screen ones and then pauses the banners; the interstitial ends the house ones
 * only once its own start has succeeded. The clips may be absent, so the hooks test for them
 * first. At a scene switch the interstitial's time and count limits decide whether it is reloaded
 * ahead or shown. Handles copy the back end pointer when they are made, so the constructor settles
 * it first.
 */
#include "ads/AdManager.h"

#include <cctype>
#include <exception>

#include "ads/AdBoxes.h"
#include "ads/Appjisha.h"
#include "ads/InterAdMC.h"
#include "ads/KoreaAD.h"
#include "ads/Zengamen.h"
#include "engine/art/ArtLibrary.h"
#include "engine/data/Log.h"
#include "engine/system/Clock.h"
#include "engine/system/Device.h"
#include "engine/system/Random.h"
#include "reward/NativeExtension.h"
#include "shell/Main.h"

namespace tnd {

AdManager::AdManager(Main& r, std::string d, int32_t id, std::string prefix, std::string version, Options options)
    : root(r), domain(std::move(d)), appID(id), appPrefix(std::move(prefix)), vNo(std::move(version)),
      options_(std::move(options)) {
    boxes_ = std::make_unique<AdBoxes>(root.layer(RootLayer::Banners));
    suffixRandom_ = std::make_unique<Random>(root.platform.random.seed());
    // Any failure of the native set-up leaves the game without native ads.
    try {
        const bool windows = root.platform.device.isWindows();
        // On Windows, or without a factory, native_ stays empty and the back end below receives
        // null for it.
        if (!windows && options_.nativeSide) native_ = options_.nativeSide(*boxes_);
        koreaAD = std::make_unique<KoreaAD>(root, *boxes_, root.platform.lifecycle, windows, native_.get());
        koreaAD->admob_use_banner(options_.bannerUnit, "bottom");
        koreaAD->admob_use_rectangle(options_.rectangleUnit);
        const ScreenSize screen = root.platform.device.screenResolution();
        koreaAD->admob_build(screen.width, screen.height);
    } catch (const std::exception& e) {
        logLine("ads: no native advertisements: " + std::string(e.what()));
        // Handles made after this copy the null pointer and only keep their flags.
        koreaAD.reset();
    }
}

AdManager::~AdManager() {
    // The display layers share ownership of the clips, so a clip left in its layer could outlive
    // the manager it points back to.
    for (const std::shared_ptr<DisplayObject>& clip :
         {std::shared_ptr<DisplayObject>(jishaZengamen), std::shared_ptr<DisplayObject>(jishaWall),
          std::shared_ptr<DisplayObject>(interAdMC)})
        if (clip && clip->parent()) clip->parent()->removeChild(clip.get());
}

std::unique_ptr<AdManager> AdManager::forRoot(Main& root, Options options) {
    auto ads = std::make_unique<AdManager>(root, root.domain, root.appID, root.appPrefix, root.vNo,
                                           std::move(options));
    ads->useJishaZengamen();
    ads->useJishaWall("JishaH", "JishaC", "JishaT");
    ads->useInterAdMC();
    // The settings go straight through interAdMC, which is null until useInterAdMC has run.
    ads->interAdMC->setSceneChangeDispCnt(4);
    ads->interAdMC->setSceneChangeDispSec(99999);
    ads->interAdMC->setHouchiDispSec(60);
    ads->interAdMC->setSceneChangeOn(true);
    ads->interAdMC->setHouchiOn(true);
    ads->interAdMC->setChudanFukkiOn(true);
    ads->ad_fotter = ads->addFotter();
    ads->ad_600_500 = ads->addRectangle(600);
    ads->ad_rectan450 = ads->addRectangle(450);
    return ads;
}

int32_t AdManager::runtimeVersion(const std::string& descriptor) {
    const std::string key = "xmlns=\"";
    const size_t start = descriptor.find(key);
    if (start == std::string::npos) return 0;
    const size_t end = descriptor.find('"', start + key.size());
    if (end == std::string::npos) return 0;
    const std::string address = descriptor.substr(start + key.size(), end - start - key.size());
    // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole value is taken. From
    // "a/b/33.1" the last part is "33.1"; the digit count stops at the dot and the result is 33.
    const std::string last = address.substr(address.rfind('/') + 1);
    size_t digits = 0;
    while (digits < last.size() && std::isdigit(static_cast<unsigned char>(last[digits]))) ++digits;
    // Nine digits reach at most 999999999, which fits an int32_t; a longer number could make stoi
    // throw, so it counts as unreadable.
    if (digits == 0 || digits > 9) return 0;
    return std::stoi(last.substr(0, digits));
}

void AdManager::useJishaZengamen(double alpha) {
    jishaZengamen = root.platform.art.createAs<Zengamen>("Zengamen");
    jishaZengamen->setUp(*this, *options_.fonts, options_.airVer, options_.adNetworkFragment);
    jishaZengamen->set_alpha(alpha);
}

void AdManager::useJishaWall(const std::string& haikei, const std::string& closeBtn, const std::string& moji) {
    jishaWall = root.platform.art.createAs<Appjisha>("Appjisha");
    jishaWall->setUp(*this, *options_.fonts, options_.airVer, options_.adNetworkFragment, haikei, closeBtn, moji);
}

void AdManager::useInterAdMC() {
    interAdMC = root.platform.art.createAs<InterAdMC>("InterAdMC");
    interAdMC->setUp(*this);
}

bool AdManager::_is_disp_jishaZengamen() const { return jishaZengamen && jishaZengamen->showing(); }
bool AdManager::_is_disp_jishaWall() const { return jishaWall && jishaWall->showing(); }
bool AdManager::_is_disp_interAdMC() const { return interAdMC && interAdMC->dispFlg == 1; }

void AdManager::_start_jishaZengamen() {
    zengamenCnt += 1;
    if (jishaZengamen) jishaZengamen->_start();
    _stop_interAdMC();
    _stop_jishaWall();
    // The pause comes last, so it has the final say over anything the two stops do to the banners.
    _adChudanAll();
}

void AdManager::_start_jishaWall() {
    if (jishaWall) jishaWall->_start();
    _stop_interAdMC();
    _stop_jishaZengamen();
    _adChudanAll();
}

bool AdManager::_start_interAdMC() {
    // A refused start returns before the stops, so a house advertisement on show stays there.
    if (!interAdMC || !interAdMC->_start()) return false;
    _stop_jishaWall();
    _stop_jishaZengamen();
    return true;
}

void AdManager::_stop_jishaZengamen() {
    if (_is_disp_jishaZengamen()) jishaZengamen->call_zengamen_stop();
}

void AdManager::_stop_jishaWall() {
    // call_stop tells the root of the closing each time it runs, so it is called only for a wall
    // that is showing.
    if (_is_disp_jishaWall()) jishaWall->call_stop();
}

void AdManager::_stop_interAdMC() {
    if (_is_disp_interAdMC()) interAdMC->_stop();
}

Ad* AdManager::addFotter() {
    // Each handle is allocated on its own, so the pointer given out stays valid when the vector
    // grows. The vector keeps ownership.
    banners_.push_back(std::make_unique<Ad>(koreaAD.get(), Ad::kBanner, 0));
    return banners_.back().get();
}

Ad* AdManager::addRectangle(int32_t width) {
    banners_.push_back(std::make_unique<Ad>(koreaAD.get(), Ad::kRectangle, width));
    return banners_.back().get();
}

void AdManager::_adChudanAll() {
    for (const std::unique_ptr<Ad>& ad : banners_) ad->_chudan();
}

void AdManager::_adActiveAll() {
    for (const std::unique_ptr<Ad>& ad : banners_) ad->_onActive();
}

void AdManager::_adStopAll() {
    for (const std::unique_ptr<Ad>& ad : banners_) ad->_stop();
}

void AdManager::startFooter() {
    if (ad_fotter) ad_fotter->_start();
}

void AdManager::startRectangle450(DisplayObjectContainer& place) {
    if (ad_rectan450 && sinsaCheck()) ad_rectan450->_start(&place);
}

void AdManager::stopRectangle450() {
    if (ad_rectan450) ad_rectan450->_stop();
}

bool AdManager::idleInterstitialShowing() const { return interAdMC && interAdMC->houtiDisp == 1; }
bool AdManager::sceneChangeOn() const { return interAdMC && interAdMC->getSceneChangeOn(); }

void AdManager::countSceneChange() {
    if (interAdMC) interAdMC->interAdCntAdd();
}

void AdManager::stopFullScreenAds() {
    _stop_jishaZengamen();
    _stop_jishaWall();
    _stop_interAdMC();
}

// Without an interstitial these two switches read as on, while sceneChangeOn reads as off;
// setInterstitialSwitches then drops its values.
bool AdManager::chudanFukkiOn() const { return !interAdMC || interAdMC->getChudanFukkiOn(); }
bool AdManager::houchiOn() const { return !interAdMC || interAdMC->getHouchiOn(); }

void AdManager::setInterstitialSwitches(bool chudanFukki, bool houchi) {
    if (!interAdMC) return;
    interAdMC->setChudanFukkiOn(chudanFukki);
    interAdMC->setHouchiOn(houchi);
}

bool AdManager::startInterstitialForSwitch(bool interAD_display) {
    if (!interAdMC) return false;
    InterAdMC& inter = *interAdMC;
    const int32_t now = static_cast<int32_t>(root.platform.clock.nowSeconds());
    if (!inter.getSceneChangeOn()) {
        // While the switch is off the waiting time restarts at each call, so turning it on later
        // does not find the time limit long overdue.
        inter.lastCMTime = now;
        return false;
    }
    if (!interAD_display || _is_disp_interAdMC()) return false;
    // The reload runs up to three seconds early. With dispSec 60 and lastCMTime 1000, a switch at
    // 1058 reloads (58 + 3 > 60), but one at 1060 still shows nothing by time; 1061 is the first
    // that may.
    if (inter.dispSec > 0 && now - inter.lastCMTime + 3 > inter.dispSec) inter.ad_reload();
    if (inter.dispSec > 0 && now - inter.lastCMTime > inter.dispSec && _start_interAdMC()) return true;
    // The count limit is tried when the time limit did not lead to a start. With kirikaeCntMax 4,
    // a count of 3 reloads ahead and a count of 4 reloads and starts. A limit of 0 switches its
    // test off.
    if (inter.kirikaeCntMax > 0 && inter.kirikaeCntNow + 1 >= inter.kirikaeCntMax) inter.ad_reload();
    return inter.kirikaeCntMax > 0 && inter.kirikaeCntNow >= inter.kirikaeCntMax && _start_interAdMC();
}

void AdManager::clearInterstitial() {
    if (interAdMC) interAdMC->clear();
}

}  // namespace tnd
