#pragma once

#include <cstdint>
#include <memory>

#include "engine/display/Subscription.h"
#include "home/GameTypeScene.h"
#include "home/ShojiPoint.h"

namespace tnd {

class Btn_pop;
class DisplayObjectContainer;
class DougaPop;
class GetPoint;
class Header;
class Houchi_pop;
class MovieClip;
class PointerEvent;

// The options screen: the sound switch, the music selector (five tracks in
// turn, with fades), the privacy link and the review button, over the 450-wide
// rectangle advertisement, under the shared header and above the bottom
// buttons. The economy keeps running here as on the strengthen screen:
// production on the jewels' clocks, gold and auto taps, the reward video and
// idle earnings, each shown one at a time behind the blur (the rectangle
// advertisement stops while one shows). The controls come in one after the
// other when the screen opens.
//
// OptionScene.cpp builds, starts, saves and handles the controls;
// OptionSceneTick.cpp is the per-tick step with the overlays.
class OptionScene : public GameTypeScene {
public:
    static constexpr int32_t kSceneNumber = 4;
    static constexpr int32_t anim_max = 6;  // the controls' entry animation
    static constexpr int32_t bokashi_anim_start = 2;
    static constexpr int32_t bokashi_anim_max = 11;
    static constexpr double kOverlayX = 320;
    static constexpr double kOverlayY = 480;
    // Overlay states (effectAnimFlg).
    static constexpr int32_t kNone = 0;
    static constexpr int32_t kVideoOffer = 1;
    static constexpr int32_t kVideoReward = 2;
    static constexpr int32_t kHelp = 3;
    static constexpr int32_t kHelpClosing = 4;
    static constexpr int32_t kIdle = 5;
    static constexpr int32_t kIdleClosing = 6;

    OptionScene();
    ~OptionScene() override;

    void onArtReady() override;

    // Scene interface.
    void _start() override;
    void _remove() override;
    void _delete() override;
    void _chudan() override { gamen_idou_shori(0); }
    void _active() override { houchi_get_money(); }

    // Called by the bars and the video service.
    void gamen_idou_shori(int32_t get_stat = 0) override;
    void help_open() override;
    void help_close() override;
    bool overlayBusy() const override { return effectAnimFlg != kNone || houchiFlg != 0; }
    void douga_re(PointerEvent& event);
    void _saisei();

    // Idle earnings (at construction and on resume).
    void houchi_get_money();
    // The per-tick step.
    void play_loop();

    // Press handlers of the controls.
    void _sound_btn();
    void _music_btn();
    void _pri_btn();
    void _review_btn();

    // Points, capped and mirrored into the balance object.
    double shoji_point() const { return points_.get(); }
    void setShoji_point(double v);

    double playTimer = 0;
    std::unique_ptr<GetPoint> g_point;
    double myTap_get = 1;
    double awa_set_auto = 60;
    int32_t awa_set_seisan = 2;
    double autoTap = 0;
    int32_t allUp = 0;
    double autoTap_one_tap = 1;
    double autoTap_time = 1000;
    double one_sec_auto_tap = 0;
    int32_t tapTimer = 0;
    int32_t backTimer = 0;
    int32_t byouIkaFlg = 0;
    double byou_shutokusu = 0;
    double charge = 0;
    int32_t effectAnimFlg = kNone;
    int32_t houchiFlg = 0;
    int32_t start_animFlg = 1;

    // Parts of the art.
    MovieClip* optionAnim1 = nullptr;
    MovieClip* optionAnim2 = nullptr;
    MovieClip* sound_btn = nullptr;
    MovieClip* music_btn = nullptr;
    MovieClip* priBtn = nullptr;
    MovieClip* review_btn = nullptr;
    MovieClip* ad_450 = nullptr;
    DisplayObjectContainer* ad = nullptr;
    Header* _header = nullptr;
    Btn_pop* pop_btn = nullptr;
    MovieClip* bokashi = nullptr;
    MovieClip* click_filter = nullptr;
    DougaPop* douga_rew = nullptr;
    Houchi_pop* houchi_pop = nullptr;

private:
    void restoreBoosts();
    void layTallScreen();
    void raisePopups();
    // One tick's production, gold, auto taps and the per-second display.
    void earn();
    void entryAnimation();
    // Overlays: opened (the rectangle advertisement stops), one tick, ended
    // (blur and tap blocker parked, the advertisement back).
    void openOverlay(int32_t n);
    void overlayStep();
    void videoOfferStep();
    void endOverlay();
    bool fadeIn();
    bool fadeOut();

    ShojiPoint points_;
    // Lives as long as the scene: a late video callback finds it gone.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    Subscription loop_;
};

}  // namespace tnd
