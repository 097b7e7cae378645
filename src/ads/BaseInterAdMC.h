#pragma once

#include <cstdint>

#include "engine/art/ArtClip.h"
#include "engine/display/Subscription.h"

namespace tnd {

class AdManager;
class Main;

// The interstitial's behaviour: a clip over the whole screen with the 600
// rectangle inside it and a close button, in a normal form (scene changes,
// resumes) and an idle form (no press or move for the idle limit: the music
// pauses and the earning scenes credit a tenth while it shows). It counts
// the scene switches the controller reports and the ticks without input.
// While it shows it takes every press that its close button does not.
class BaseInterAdMC : public ArtClip {
public:
    ~BaseInterAdMC() override;

    void onArtReady() override;
    // Hidden and stopped, into the root's interstitial layer; watches
    // presses and moves on the stage and attaches its tick.
    void setUp(AdManager& ads);

    void setSceneChangeOn(bool on);
    bool getSceneChangeOn() const { return sceneChangeOn; }
    void setHouchiOn(bool on);
    bool getHouchiOn() const { return houchiOn; }
    void setChudanFukkiOn(bool on) { chudanFukkiOn = on; }
    bool getChudanFukkiOn() const { return chudanFukkiOn; }
    void setSceneChangeDispCnt(int32_t n) { kirikaeCntMax = n; }
    void setSceneChangeDispSec(int32_t s) { dispSec = s; }
    void setHouchiDispSec(int32_t s);
    void clear();
    void interAdCntAdd() { kirikaeCntNow += 1; }

    virtual bool _start();
    virtual bool _start_houchi();
    void _stop();
    void _stop_and_ad_active();
    // Preload hook of the ad system: nothing to preload here.
    void ad_reload() {}

    int32_t idleTicks() const { return houchiCnt; }
    int32_t idleLimit() const { return houchiMax; }

    int32_t dispFlg = 0;
    int32_t houtiDisp = 0;
    bool sceneChangeOn = true;
    bool houchiOn = true;
    bool chudanFukkiOn = true;
    int32_t lastCMTime = 0;
    int32_t dispSec = 30;
    int32_t kirikaeCntNow = 5;
    int32_t kirikaeCntMax = 5;

protected:
    DisplayObject* ad_dummy = nullptr;
    DisplayObject* close_btn = nullptr;
    AdManager* ads_ = nullptr;

private:
    void idleTick();
    void watchTouches();
    void touched() { houchiCnt = 0; }
    void _tap();
    void show();
    int32_t now() const;
    Main& main() const;

    int32_t houchiCnt = 0;
    int32_t houchiMax = 0;
    Subscription tickToken_;
    Subscription downToken_;
    Subscription moveToken_;
};

}  // namespace tnd
