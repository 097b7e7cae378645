#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/Ad.h"
#include "shell/AdHooks.h"

namespace tnd {

class AdBoxes;
class Appjisha;
class FontSet;
class InterAdMC;
class KoreaAD;
class Main;
class NativeExtension;
class Random;
class Zengamen;

// The one hub through which every scene reaches the advertisements: the
// native back end with its banner handles, the interstitial and the two
// house advertisements. It keeps at most one full-screen advertisement on
// show and pauses the banners while one shows. Installed on the root as its
// advertising side (Main::setAds), it answers the scene controller, the
// scenes and the lifecycle routines.
class AdManager : public AdHooks {
public:
    // Makes the native side of the ad extension over the placeholder boxes
    // (phone profiles); null or an empty function on the desktop.
    using NativeSide = std::function<std::unique_ptr<NativeExtension>(AdBoxes&)>;

    // What the house pages and the native side need besides the root.
    struct Options {
        FontSet* fonts = nullptr;           // the house pages' text
        int32_t airVer = 0;                 // the runtime version of the descriptor
        std::string bannerUnit;             // ad-unit paths
        std::string rectangleUnit;
        std::string adNetworkFragment;      // pages of the ad network stay in the house views
        NativeSide nativeSide;
    };

    AdManager(Main& root, std::string domain, int32_t appID, std::string appPrefix, std::string vNo,
              Options options);
    ~AdManager() override;
    AdManager(const AdManager&) = delete;
    AdManager& operator=(const AdManager&) = delete;

    // Everything the root enables at start-up, in its order: the house
    // full-screen ad, the app wall, the interstitial with its settings, and
    // the footer, 600 and 450 handles.
    static std::unique_ptr<AdManager> forRoot(Main& root, Options options);
    // The runtime version: the whole number that ends the namespace address
    // of the application descriptor's text (its last path part, truncated);
    // 0 when it cannot be read.
    static int32_t runtimeVersion(const std::string& descriptor);

    void useJishaZengamen(double alpha = 0.6);
    void useJishaWall(const std::string& haikei, const std::string& closeBtn, const std::string& moji);
    void useInterAdMC();
    bool sinsaCheck() const { return true; }

    bool _is_disp_jishaZengamen() const;
    bool _is_disp_jishaWall() const;
    bool _is_disp_interAdMC() const;
    void _start_jishaZengamen();
    void _start_jishaWall();
    bool _start_interAdMC();
    void _stop_jishaZengamen();
    void _stop_jishaWall();
    void _stop_interAdMC();

    Ad* addFotter();
    Ad* addRectangle(int32_t width = 600);
    void _adChudanAll();
    void _adActiveAll();
    void _adStopAll();

    // What the root and its scenes ask (AdHooks).
    void startFooter() override;
    void startJishaWall() override { _start_jishaWall(); }
    void startRectangle450(DisplayObjectContainer& place) override;
    void stopRectangle450() override;
    void stopAllBanners() override { _adStopAll(); }
    void pauseAllBanners() override { _adChudanAll(); }
    void resumeAllBanners() override { _adActiveAll(); }
    bool idleInterstitialShowing() const override;
    bool sceneChangeOn() const override;
    void countSceneChange() override;
    void stopFullScreenAds() override;
    bool interstitialShowing() const override { return _is_disp_interAdMC(); }
    bool chudanFukkiOn() const override;
    bool houchiOn() const override;
    void setInterstitialSwitches(bool chudanFukkiOn, bool houchiOn) override;
    bool startInterstitialForSwitch(bool interAD_display) override;
    bool houseAdShowing() const override { return _is_disp_jishaZengamen(); }
    bool jishaWallShowing() const override { return _is_disp_jishaWall(); }
    int32_t houseAdCount() const override { return zengamenCnt; }
    void setHouseAdCount(int32_t count) override { zengamenCnt = count; }
    void startHouseAd() override { _start_jishaZengamen(); }
    void startInterstitial() override { _start_interAdMC(); }
    void clearInterstitial() override;

    Main& root;
    std::string domain;
    int32_t appID;
    std::string appPrefix;
    std::string vNo;

    std::unique_ptr<KoreaAD> koreaAD;
    std::shared_ptr<Zengamen> jishaZengamen;
    std::shared_ptr<Appjisha> jishaWall;
    std::shared_ptr<InterAdMC> interAdMC;
    int32_t zengamenCnt = 0;

    // The root's three handles.
    Ad* ad_fotter = nullptr;
    Ad* ad_600_500 = nullptr;
    Ad* ad_rectan450 = nullptr;

    AdBoxes& boxes() const { return *boxes_; }
    // The cache-breaking suffixes' own numbers, so that the game's random
    // sequence stays as it is with or without house pages.
    Random& suffixRandom() { return *suffixRandom_; }
    NativeExtension* nativeSide() const { return native_.get(); }

private:
    Options options_;
    std::unique_ptr<AdBoxes> boxes_;
    std::unique_ptr<Random> suffixRandom_;
    std::unique_ptr<NativeExtension> native_;
    std::vector<std::unique_ptr<Ad>> banners_;
};

}  // namespace tnd
