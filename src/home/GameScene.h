#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/GameConstants.h"
#include "engine/data/Value.h"
#include "engine/display/Point.h"
#include "engine/display/Subscription.h"
#include "home/EffectHooks.h"
#include "home/GameTypeScene.h"
#include "home/ShojiPoint.h"
#include "home/TapRule.h"
#include "home/VideoOffer.h"

namespace tnd {

class BarTop;
class Btn_pop;
class GetPoint;
class Header;
class Houchi_pop;
class Item_buy;
class JewelBoard;
class Kobetsu_kaenai;
class Kobetsu_kanryo;
class Kobetsu_pop;
class LogTap;
class MoveChibi;
class MoveHeri;
class MovieClip;
class PointerEvent;
class PresentBaburu;
class Pro;
class Record;
class Scroll_pop;
class Taptree;
class Wakusei;

// The home screen, where the player spends nearly all the time: the planet
// with its tree (tap to earn), the jewel list and the item list, the header,
// the two bars and, over them, the overlay effects and popups. It holds the
// points while it runs (shoji_point), advances the 18 production clocks
// every tick, pays idle earnings when built and on resume, and writes the
// save record when it is left or the application is suspended.
//
// Its code is split by topic: GameScene.cpp builds, starts, saves and pays
// idle earnings; GameSceneTick.cpp is the per-tick step with the tab switch,
// the leaving zoom and the taps; GameSceneBuy.cpp levels up and unlocks jewels;
// GameSceneBubbles.cpp sends out the bubbles and grants their gifts;
// GameSceneItems.cpp sets up, sells and marks the items of the item tab;
// GameSceneEffect.cpp runs the overlay effects, one at a time behind the blur;
// GameSceneChara.cpp sets up and steps the planet's characters.
class GameScene : public GameTypeScene {
public:
    static constexpr int32_t jb_max = game::maxHouseki;
    static constexpr int32_t awa_max = game::max_baburu;
    static constexpr int32_t tap_log_max = 4;
    static constexpr int32_t charaMax = 5;
    static constexpr int32_t item_max = game::maxItem;
    static constexpr int32_t awa_stock_max = 30;
    static constexpr int32_t bokashi_anim_max = 11;
    static constexpr int32_t bokashi_anim_end = 21;
    static constexpr int32_t _anim_max_effect2 = 39;
    static constexpr double listParkedY = 750;
    // Gold ticks left when the gold sky starts closing.
    static constexpr int32_t kGoldClosing = 15;

    static constexpr int32_t bokashi_anim_start = 2;
    static constexpr double kOverlayX = 320;
    static constexpr double kOverlayY = 480;
    static constexpr double kFlashX = 310;

    // The figures the rank-up popup shows, before and after (get_jewel_status).
    struct JewelStatus {
        int32_t beforeRank = 0;
        double beforePoint = 0;
        std::string beforeTime;
        int32_t rank = 0;
        double point = 0;
        std::string time;
        int32_t lv = 0;
    };

    GameScene();
    ~GameScene() override;

    void onArtReady() override;

    // Scene interface.
    void _start() override;
    void _remove() override;
    void _delete() override;
    void _chudan() override { gamen_idou_shori(0); }
    void _active() override { houchi_get_money(); }

    // Called by the bars.
    void gamen_idou_shori(int32_t get_stat = 0) override;
    void tab_seisan() override;
    bool overlayBusy() const override { return effectAnimFlg != 0 || bokashi_flg != 0; }
    void moveChange();

    // The per-tick step.
    void play_loop();

    // Saves without flushing.
    void _save();
    // Pays idle earnings (at construction and on resume).
    void houchi_get_money();

    // Points, through the change test.
    double shoji_point() const { return points_.get(); }
    void setShoji_point(double v) { points_.set(v); }

    // State other parts read or write (names as the design gives them).
    double playTimer = 0;
    double set_play_timer = 0;
    int32_t backTimer = 0;
    int32_t tapTimer = 0;
    int32_t gameStat = 1;
    int32_t moveFlg = 0;
    double accel = 0.002;
    double tapMoney = 0;
    double charge = 0;
    double byou_shutokusu = 0;
    int32_t byouIkaFlg = 0;
    double myTap_get = 1;
    double awa_set_gem = 5;
    double awa_set_auto = 60;
    double awa_set_seisan = 2;
    double autoTap = 0;
    double autoTap_one_tap = 1;
    double autoTap_time = 1000;
    double one_sec_auto_tap = 0;
    int32_t allUp = 0;
    int32_t baburu_cnt = 0;
    int32_t baburu_cnt_max = 0;
    int32_t auto_shutugen = 4;
    int32_t gold_shutugen = 3;
    int32_t tutorial_flg = 0;
    int32_t tuto_stat = 0;
    int32_t effectAnimFlg = 0;
    int32_t bokashi_flg = 0;
    int32_t bonus_ok_flg = 0;
    int32_t ad_visibleFlg = 0;
    int32_t lvupFlg = 0;
    int32_t lvupNo = 0;
    int32_t zukanFlg = 0;
    int32_t lv_update_flg = 0;
    int32_t buy_can_Flg = 0;
    int32_t tap_cnt = 1;
    int32_t auto_log_cnt = 0;
    TapRule tapRule;

    std::array<JewelBoard*, game::jewelSlots> jewel_board{};
    std::array<LogTap*, tap_log_max + 1> tap_log{};
    std::array<Point, game::bubbleSlots> awa_point{};
    std::array<PresentBaburu*, game::bubbleSlots> awa_mc{};
    std::unique_ptr<GetPoint> g_point;
    // The walkers (slots 1..2) and the helicopter on the planet.
    std::array<MoveChibi*, charaMax + 1> character{};
    MoveHeri* character_heri = nullptr;

    // Parts of the art.
    Wakusei* wakusei = nullptr;
    Taptree* j_tree = nullptr;
    BarTop* barTop = nullptr;
    Header* _header = nullptr;
    Btn_pop* pop_btn = nullptr;
    Scroll_pop* scroller = nullptr;
    Kobetsu_pop* kyouka_scroller = nullptr;
    MovieClip* haikei = nullptr;
    MovieClip* gold_haikei = nullptr;
    MovieClip* bokashi = nullptr;
    MovieClip* bonus_effect = nullptr;
    MovieClip* click_filter = nullptr;
    MovieClip* buy_can = nullptr;
    MovieClip* orora = nullptr;
    Houchi_pop* houchi_pop = nullptr;
    Item_buy* kyouka_buy_pop = nullptr;
    Kobetsu_kanryo* kyouka_kanryou_pop = nullptr;
    Kobetsu_kaenai* kaenai_pop = nullptr;

    // Items. Release handlers of an available and of a locked item (keys: jewel, item).
    void buy_open(PointerEvent& event);
    void toKaenai(PointerEvent& event);
    // Buys item patan of jewel no and opens the result; false (nothing
    // changed) when the points fall short of the price.
    bool buy_bonus(int32_t no, int32_t patan);
    // The can-buy markers of the jewel tab and of the item tab.
    void _bonus_buy_checker();
    void _bonus_buy_checker_kyouka();
    // The item to buy next for jewel no: the lowest not bought (6: all bought).
    int32_t nextItem(int32_t no) const;

    // Level-up and unlock (press rule, requests, looks).
    void click_down(PointerEvent& event);
    void lvUpPop(PointerEvent& event);
    void zukanPop(PointerEvent& event);
    void buy_open_lv();
    void _toOk(int32_t no);
    void malti_down(PointerEvent& event);
    // Before-and-after figures of a jewel right after its rank-up.
    JewelStatus get_jewel_status(int32_t no) const;

    // Tap texts.
    void create_tap_log();
    void create_tap_log_auto();
    void create_tap_log_auto2();
    void create_tap_log_gem(double x, double y);

    // Bubbles. The bag is the record's `baburu` list, taken from its end.
    Value::IntList& awa_stock() const;
    // Fills the bag with 30 kinds (gold, then auto, the rest gem) and shuffles it.
    void awa_stock_charge();
    // Sends out one bubble to a free slot, if any.
    void baburu_shutugen();
    // Sends out bubble i with `kind` (when it is free) and plays its sound.
    void _start_baburu_shutugen(int32_t i, int32_t kind);
    // A press on bubble `slot` or the pointer entering it: burst it and grant its gift.
    void tap_get_item(int32_t slot);
    // One step of the gold sky (frames 1..17 open, 17..31 close); closed, it
    // hides and the tree turns back.
    void _gold_haikei_open();
    void _gold_haikei_close();

    // Overlay effects: start effect flg (1 discovery, 2 rank-up, 3 video
    // offer, 5 idle popup, 7 book, 9 help) for jewel no; one tick of it.
    void _effectAnim_set(int32_t flg, int32_t no);
    void effect_update();
    // Shows or hides what stands behind the complete blur.
    void bokashi_switch(bool all_visible);
    // The header's help button and its close; the header's video button.
    void help_open() override;
    void help_close() override;
    void douga_re(PointerEvent& event);
    // The video counts as watched: the reward.
    void _saisei();
    // An item popup opens over its blur; one tick of that blur.
    void bokashi_item_set();
    void bokashi_item_loop();

    // The planet's characters as far as the planets bought have brought them;
    // the helicopter flies between the bubble spots once it is complete.
    void chara_set();
    void heri_set();
    // One tick of the walkers, the one lower on screen standing in front.
    void chara_play_loop();

    // The popups and the video service the effects drive.
    std::unique_ptr<EffectHooks> effectHooks = std::make_unique<EffectHooks>();

private:
    Record record() const;
    Value::IntList& kaihouFlg() const;
    void buildJewels(double sabun);
    void buildTapTexts();
    void restoreBoosts();
    void applyLayerOrder();
    void decideTutorial();
    void seisan_kyouka_wakusei_idou();
    void beginSlide();
    void stepJewelTab(double& produced);
    void updateUnlockButton(int32_t i);
    void updateLevelButton(int32_t i);
    void autoTapStep(double now);
    void buildBubbles();
    void loadStock();
    void registerBubbles();
    void baburuTimer();
    void stepBubbles();
    void saveBubbles();
    void hideBubbles();
    void showGoldSky();
    void showTapValue();
    void nextTapLog(bool gem, double x, double y);
    // Blur movements: true once complete; true once the effect has ended.
    bool fadeIn();
    bool fadeOut();
    void endEffect();
    void discoveryStep();
    void rankUpStep();
    void videoOfferStep();
    void itemSetup();
    void prepareItems(int32_t no);
    void armItem(int32_t no, int32_t patan, bool available);
    void itemsDiscovered(int32_t no);
    void itemTabEntered();
    void itemTabStep();
    void setBuyMarker(bool shown);

    ShojiPoint points_;
    int32_t effectJewel_ = 0;    // the jewel of the running effect
    VideoOffer videoOffer_;
    // Lives as long as the scene: a late video callback finds it gone.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    Subscription loop_;
};

}  // namespace tnd
