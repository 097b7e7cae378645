#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/art/ArtClip.h"

namespace tnd {

class Bitmap;
class DisplayObjectContainer;
class Gauge;
class TextField;

// One jewel's panel in the production list of the game screen: the jewel's
// picture with its level and rank gauge, its rank and production, the cycle
// gauge, and the one button that unlocks the jewel or levels it up with the
// cost and gain of the next level. The panel computes and shows numbers; the
// game scene owns the point total, sets kaihouFlg, calls _set, steps
// play_loop and handles the button (it reads nowExp, openPoint and
// click_check and sets the button's frame and brightness itself).
//
// A level-up writes the level into the save record and flushes the store at
// once. The level-up animation and the jewel's shine are stepped by
// play_loop; nothing else changes per tick.
class JewelBoard : public ArtClip {
public:
    // Last frames of the level-up animation's clips, and of the shine.
    static constexpr int32_t kEffectEnd = 22;      // lvup_effect1, lvup_effect2
    static constexpr int32_t kRankEffectEnd = 16;  // lvup_effect3 (runs from frame 2)
    static constexpr int32_t kJewelAnimEnd = 25;   // _houseki.jewel
    static constexpr int32_t kShineEnd = 10;       // the shining clip
    static constexpr int32_t kShineBase = 96;      // ticks between shines before the jewel's share

    void onArtReady() override;

    // Builds the panel for jewel `no` (1..18) at level `lv`; kaihouFlg must be
    // set first, and the gauge set up (the scene does both). The scene also
    // passes its time away, which the panel does not need.
    void _set(int32_t no, int32_t lv, double sabun = 0);
    // The locked or unlocked look from kaihouFlg (the maximum-level look at
    // level 1000).
    void kaihou_visible_set();
    // One level up: writes `lv`, flushes; true when a new rank was reached.
    bool lvUpJewel();
    // Recomputes and shows the cost of the next level (nowExp).
    void next_exp_keisan();
    // Recomputes and shows the production (nowPoint).
    void now_point();
    // The gain of one level as {"", digits, unit}.
    std::vector<std::string> plus_point_keisan() const;
    // Refreshes every number after an item purchase.
    void data_reset();
    // Unlocks the panel.
    void kaihou();
    // Refreshes the texts of a locked panel.
    void mikaihou_text_update();
    // One tick of the level-up animation or the shine.
    void play_loop();

    int32_t myNo = 0;
    int32_t kaihouFlg = 0;  // 1 unlocked, 2 locked, 0 before set-up
    int32_t now_lv = 1;
    int32_t now_rank = 1;
    double openPoint = 0;   // unlock cost
    double initExp = 0;     // base of the level cost
    double nextExp = 0;     // cost growth in thousandths
    double initPoint = 0;   // points per cycle per level
    double nowExp = 0;      // cost of the next level; the largest float at level 1000
    double nowPoint = 0;    // production without the value multiplier (per second for a fast jewel)
    int32_t click_check = 0;  // button look last applied by the scene: 0 none, 1 disabled, 2 enabled
    int32_t kira_cnt = 0;     // ticks since the last shine
    int32_t kira_max = 0;     // ticks between shines
    int32_t kiraFlg = 0;      // 1 while shining
    int32_t LvAnimOn = 0;     // 1 while the level-up animation runs

    // Parts.
    MovieClip* _houseki = nullptr;
    MovieClip* jewel = nullptr;  // _houseki.jewel
    TextField* _lv = nullptr;
    DisplayObjectContainer* miniGauge = nullptr;
    MovieClip* shadow = nullptr;
    MovieClip* lvup = nullptr;
    TextField* _exp_point = nullptr;
    TextField* _exp_point_tani = nullptr;
    TextField* plusText = nullptr;
    TextField* plusText_tani = nullptr;
    MovieClip* rank_seisan = nullptr;
    TextField* rank = nullptr;
    TextField* _get_point = nullptr;
    TextField* _get_point_tani = nullptr;
    MovieClip* lvup_effect1 = nullptr;
    MovieClip* lvup_effect2 = nullptr;
    MovieClip* lvup_effect3 = nullptr;
    Gauge* gauge = nullptr;

private:
    void max_lv_visible_set();
    // Cost, production, gain, level and rank of an unlocked panel.
    void unlocked_numbers_show();
    void plus_point_show();
    void cost_show(double cost);
    void mini_gauge_show();
    void effects_reset();
    // Cycles per second of the gauge, 1 for a jewel slower than one a second.
    double speed() const;

    MovieClip* lvupJewel_ = nullptr;  // _houseki.jewel._lvup
    DisplayObjectContainer* kakushiHolder_ = nullptr;
    TextField* buttonLabel_ = nullptr;  // lvup.label
    std::shared_ptr<MovieClip> spin_;
    std::shared_ptr<MovieClip> light_;
    std::shared_ptr<Bitmap> miniBar_;
    std::shared_ptr<Bitmap> kakushi_;
};

}  // namespace tnd
