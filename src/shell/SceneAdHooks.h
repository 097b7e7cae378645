#pragma once

namespace tnd {

// What the scene controller asks of the advertising side at every switch:
// the interstitial's scene-change switch and count, stopping full-screen ads,
// and whether the interstitial is shown before the new scene starts. The
// defaults describe a game without an advertising side: no switch is
// counted and the interstitial never shows.
class SceneAdHooks {
public:
    virtual ~SceneAdHooks() = default;

    // The interstitial's scene-change switch (getSceneChangeOn).
    virtual bool sceneChangeOn() const { return false; }
    // One more counted switch (interAdCntAdd).
    virtual void countSceneChange() {}
    // Stops the house full-screen ad, the house app wall and the interstitial
    // where they are showing.
    virtual void stopFullScreenAds() {}
    virtual bool interstitialShowing() const { return false; }
    // The interstitial hook: true when it started the interstitial, so the
    // new scene waits for it to close.
    virtual bool startInterstitialForSwitch(bool interAD_display) {
        (void)interAD_display;
        return false;
    }
};

}  // namespace tnd
