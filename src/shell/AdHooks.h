#pragma once

#include <cstdint>

namespace tnd {

class DisplayObjectContainer;

// What the game asks of the advertising side: the scene controller at every
// switch (the interstitial's scene-change switch and count, stopping
// full-screen ads, whether the interstitial shows before the new scene
// starts), the scenes and their bars (the banners, the footer, the house
// app wall) and the tick credit (the interstitial's idle form). The
// defaults describe a game without an advertising side: nothing shows, no
// switch is counted, and every call does nothing.
class AdHooks {
public:
    virtual ~AdHooks() = default;

    // The footer banner (ad_fotter._start) and the house app wall (_start_jishaWall).
    virtual void startFooter() {}
    virtual void startJishaWall() {}
    // The 450-wide rectangle banner (ad_rectan450) of the options screen:
    // started in its placement node, and stopped while an overlay shows.
    virtual void startRectangle450(DisplayObjectContainer& place) { (void)place; }
    virtual void stopRectangle450() {}
    // Every banner: stopped (_adStopAll), paused (_adChudanAll), resumed (_adActiveAll).
    virtual void stopAllBanners() {}
    virtual void pauseAllBanners() {}
    virtual void resumeAllBanners() {}
    // Whether the interstitial shows its idle form (houtiDisp): scenes then
    // credit a tenth of their earnings.
    virtual bool idleInterstitialShowing() const { return false; }

    // The interstitial's scene-change switch (getSceneChangeOn).
    virtual bool sceneChangeOn() const { return false; }
    // One more counted switch (interAdCntAdd).
    virtual void countSceneChange() {}
    // Stops the house full-screen ad, the house app wall and the interstitial
    // where they are showing.
    virtual void stopFullScreenAds() {}
    virtual bool interstitialShowing() const { return false; }
    // The interstitial's resume switch and idle switch (getChudanFukkiOn,
    // getHouchiOn and their setters): a reward video turns both off while
    // it plays, so that no interstitial shows on the way back from it.
    virtual bool chudanFukkiOn() const { return true; }
    virtual bool houchiOn() const { return true; }
    virtual void setInterstitialSwitches(bool chudanFukkiOn, bool houchiOn) {
        (void)chudanFukkiOn;
        (void)houchiOn;
    }
    // The interstitial hook: true when it started the interstitial, so the
    // new scene waits for it to close.
    virtual bool startInterstitialForSwitch(bool interAD_display) {
        (void)interAD_display;
        return false;
    }

    // The house full-screen ad and the app wall (_is_disp_jishaZengamen,
    // _is_disp_jishaWall), the count of house full-screen starts that the
    // title tests (zengamenCnt) and the start of each.
    virtual bool houseAdShowing() const { return false; }
    virtual bool jishaWallShowing() const { return false; }
    virtual int32_t houseAdCount() const { return 0; }
    virtual void setHouseAdCount(int32_t count) { (void)count; }
    virtual void startHouseAd() {}
    // The interstitial's normal form at a resume (_start_interAdMC), and the
    // reset of its counters after a long absence (clear).
    virtual void startInterstitial() {}
    virtual void clearInterstitial() {}
};

}  // namespace tnd
