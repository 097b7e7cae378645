#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "core/GameConstants.h"
#include "engine/display/Subscription.h"
#include "home/EffectHooks.h"
#include "home/GameTypeScene.h"
#include "home/ShojiPoint.h"
#include "home/TapRule.h"
#include "home/VideoOffer.h"
#include "upgrades/Wakusei_scroll.h"

namespace tnd {

class Btn_pop;
class GetPoint;
class Header;
class Houchi_pop;
class MovieClip;
class PointerEvent;
class Record;
class Wakusei_kanryo;
class wakusei_buy;

// The strengthen screen: the planet map, where planets are bought with
// points along the lines of the graph, under the header and above the
// bottom bar. The economy runs here as on the home screen's idle side: the
// jewels produce on their clocks, gold time multiplies production, auto taps
// keep tapping, a reward video can be watched, and idle earnings are paid
// when the screen opens and on resume. One overlay at a time (the video
// offer and its reward, help, the idle popup) runs behind the blur.
//
// KyoukaZentai.cpp builds, starts, saves and pays idle earnings;
// KyoukaZentaiTick.cpp is the per-tick step and the overlays;
// KyoukaZentaiMap.cpp is the map: taps on planets, the purchase, the lines
// and the planets' animations.
class KyoukaZentai : public GameTypeScene {
public:
    static constexpr int32_t line_max = Wakusei_scroll::line_max;
    static constexpr int32_t bokashi_anim_start = 2;
    static constexpr int32_t bokashi_anim_max = 11;
    static constexpr int32_t bokashi_anim_end = 21;
    static constexpr double kOverlayX = 320;
    static constexpr double kOverlayY = 480;
    static constexpr int32_t kLineEnd = 16;    // a line's drawn frame
    static constexpr int32_t kUnlockEnd = 60;  // last frame of a planet's unlocking
    static constexpr int32_t kOpenEnd = 23;    // last frame of a planet's opening
    static constexpr int32_t kTenmetsuFrom = 35;

    // Line states and planet animation states.
    enum : int32_t { LineUnlit = 0, LineGrowing = 1, LineDrawn = 10 };
    enum : int32_t {
        AnimNone = 0, AnimUnlockStart = 1, AnimUnlocking = 2, AnimUnlockEnd = 3,
        AnimOpening = 4, AnimResult = 5, AnimDone = 99
    };

    KyoukaZentai();
    ~KyoukaZentai() override;

    void onArtReady() override;

    // Scene interface.
    void _start() override;
    void _remove() override;
    void _delete() override;
    void _chudan() override { gamen_idou_shori(0); }
    void _active() override { houchi_get_money(); }

    void gamen_idou_shori(int32_t get_stat = 0) override;
    bool overlayBusy() const override;
    void help_open() override;
    void help_close() override;

    // The per-tick step.
    void play_loop();
    // Pays idle earnings (at construction and on resume).
    void houchi_get_money();
    // The header's video button; the video counts as watched.
    void douga_re(PointerEvent& event);
    void _saisei();

    // Map: a press and a release on planet frame; the purchase of planet p.
    void click_down(PointerEvent& event);
    void toBuy(PointerEvent& event);
    void buy_bonus(int32_t p);
    // Lines of bought planets at open; growing lines of p; far ends of p made buyable.
    void start_buy_flg_checker(int32_t p);
    void buy_flg_checker(int32_t p);
    void buy_flg_checker_save(int32_t p);
    // Whether the buy popup is open or a planet or line animates.
    bool mapBusy() const;

    double shoji_point() const { return points_.get(); }
    void setShoji_point(double v) { points_.set(v); }

    double playTimer = 0;
    std::unique_ptr<GetPoint> g_point;
    double myTap_get = 1;
    double awa_set_auto = 60;
    int32_t awa_set_seisan = 2;
    double autoTap = 0;
    double allUp = 0;
    int32_t autoTap_one_tap = 1;
    int32_t autoTap_time = 1000;
    double one_sec_auto_tap = 0;
    int32_t tapTimer = 0;
    int32_t backTimer = 0;
    int32_t byouIkaFlg = 0;
    double byou_shutokusu = 0;
    double charge = 0;
    int32_t effectAnimFlg = 0;
    int32_t helpFlg = 0;
    int32_t houchiFlg = 0;
    double houchiMoney = 0;  // the idle popup's amount while it waits
    int32_t bokashi_flg = 0;
    int32_t tuto_flg = 0;
    int32_t tuto_stat = 0;
    int32_t kaihouKosu = 0;
    int32_t now_select = 0;
    TapRule tapRule;

    // Per visit: each line's state and far end, each planet's animation state.
    std::array<int32_t, line_max + 1> line_stat{};
    std::array<int32_t, line_max + 1> line_waku{};
    std::array<int32_t, game::planetSlots> waku_anim{};

    // Parts of the art.
    Header* _header = nullptr;
    Wakusei_scroll* scroller = nullptr;
    wakusei_buy* buy_pop = nullptr;
    Wakusei_kanryo* kanryou_pop = nullptr;
    Houchi_pop* houchi_pop = nullptr;
    Btn_pop* pop_btn = nullptr;
    MovieClip* bokashi = nullptr;
    MovieClip* click_filter = nullptr;

    // The video popup and the video service.
    std::unique_ptr<EffectHooks> effectHooks = std::make_unique<EffectHooks>();

private:
    Record record() const;
    // Writes the clocks, backTime, points and both boosts into the record (no flush).
    void _save();
    void buildMap();
    void buildTrees();
    void restoreBoosts();
    void applyLayerOrder();
    void autoTapRhythm();
    void openWaiting();
    void autoTapStep(double now, double& tapYield);
    void secondStep(double now);
    void bokashiFadeStep();
    // Overlays.
    void _effectAnim_set(int32_t n);
    void effect_update();
    void videoOfferStep();
    bool fadeIn();
    bool fadeOut();
    void endEffect();
    // Map animations.
    void mapStep();
    void lineStep();
    void planetStep(int32_t p);
    void showBuyable(int32_t p);

    ShojiPoint points_;
    std::array<double, line_max + 1> lineRot_{};        // each line's rotation as placed
    std::array<bool, game::planetSlots> opened_{};      // made buyable by this visit's purchase
    VideoOffer videoOffer_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    Subscription loop_;
};

}  // namespace tnd
