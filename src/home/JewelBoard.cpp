/*
 * Computes and shows one jewel's costs and production, and plays its level-up animation and shine.
 * `onArtReady` finds the parts, then `_set` loads the jewel's figures and builds its look; the
 * other methods rely on both. Numbers flow from `now_lv`, the Pro tables and the gauge's speed
 * into `nowExp` and `nowPoint`, and from there into the texts. `lvUpJewel` changes the level,
 * saves it and restarts the animation, which `play_loop` then steps. The maximum-level look is
 * applied after the ordinary numbers, because it blanks some of them.
 */
#include "home/JewelBoard.h"

#include <cassert>
#include <cmath>
#include <limits>

#include "core/Record.h"
#include "economy/KUtil.h"
#include "economy/MyUtil.h"
#include "economy/Pro.h"
#include "engine/art/ArtLibrary.h"
#include "engine/art/ArtParts.h"
#include "engine/display/Bitmap.h"
#include "engine/display/TextField.h"
#include "engine/render/PictureLibrary.h"
#include "engine/system/Random.h"
#include "home/Gauge.h"
#include "save/MyFileObject.h"
#include "shell/BitmapDataMaster.h"
#include "shell/Main.h"
#include "sound/SoundMaster.h"

namespace tnd {

namespace {

// The button's label in each look.
constexpr const char* kLabelLvup = "레벨업";
constexpr const char* kLabelKaihou = "해금";
constexpr const char* kLabelMax = "MAX";

// Button frames.
constexpr int kButtonLvup = 1;
constexpr int kButtonLocked = 2;
constexpr int kButtonOpenOrMax = 3;

// Puts a picture's centre on its holder's origin.
void centre(Bitmap& bitmap) {
    // A bitmap without a picture keeps its position. A picture 40 units wide is put at x = -20.
    if (const std::shared_ptr<BitmapData>& picture = bitmap.bitmapData()) {
        bitmap.setX(-picture->unitWidth() / 2);
        bitmap.setY(-picture->unitHeight() / 2);
    }
}

}  // namespace

void JewelBoard::onArtReady() {
    _houseki = requirePart<MovieClip>(*this, "_houseki");
    jewel = requirePart<MovieClip>(*_houseki, "jewel");
    lvupJewel_ = requirePart<MovieClip>(*jewel, "_lvup");
    _lv = requirePart<TextField>(*_houseki, "_lv");
    miniGauge = requirePart<DisplayObjectContainer>(*_houseki, "miniGauge");
    shadow = requirePart<MovieClip>(*this, "shadow");
    kakushiHolder_ = requirePart<DisplayObjectContainer>(*shadow, "kakushi.houseki_kakushi");
    lvup = requirePart<MovieClip>(*this, "lvup");
    _exp_point = requirePart<TextField>(*lvup, "_exp_point");
    _exp_point_tani = requirePart<TextField>(*lvup, "_exp_point_tani");
    plusText = requirePart<TextField>(*lvup, "plusText");
    plusText_tani = requirePart<TextField>(*lvup, "plusText_tani");
    buttonLabel_ = requirePart<TextField>(*lvup, "label");
    rank_seisan = requirePart<MovieClip>(*this, "rank_seisan");
    rank = requirePart<TextField>(*rank_seisan, "rank");
    _get_point = requirePart<TextField>(*rank_seisan, "_get_point");
    _get_point_tani = requirePart<TextField>(*rank_seisan, "_get_point_tani");
    lvup_effect2 = requirePart<MovieClip>(*rank_seisan, "lvup_effect2");
    lvup_effect3 = requirePart<MovieClip>(*rank_seisan, "lvup_effect3");
    lvup_effect1 = requirePart<MovieClip>(*this, "lvup_effect1");
    gauge = requirePart<Gauge>(*this, "gauge");
    // The rank, production and level-up flashes lie over the button: they
    // take no presses, so the player can level up again while they play.
    for (MovieClip* overlay : {rank_seisan, lvup_effect1}) {
        overlay->setMouseEnabled(false);
        overlay->setMouseChildren(false);
    }

    // Both bitmaps stay empty until `_set` gives them pictures; they are attached once here and
    // only their data changes later.
    miniBar_ = std::make_shared<Bitmap>();
    miniGauge->addChild(miniBar_);
    kakushi_ = std::make_shared<Bitmap>();
    kakushiHolder_->addChild(kakushi_);
    // These clips must not run by themselves: `play_loop` steps `jewel`, while the other two are
    // used as sets of frames to choose from.
    jewel->stop();
    lvupJewel_->stop();
    lvup->stop();
    effects_reset();
}

void JewelBoard::_set(int32_t no, int32_t lv, double) {
    assert(no >= 1 && no <= game::maxHouseki && "JewelBoard::_set: jewel number out of range");
    // In a build without assertions this return is what keeps a bad number out of the art names
    // and table lookups below.
    if (no < 1 || no > game::maxHouseki) return;
    Main& main = *Main::getInstance();
    myNo = no;

    // The spinning and the shining jewel sit above the level-up afterimage
    // `_lvup` and below the clip's other effects.
    for (std::shared_ptr<MovieClip>* old : {&spin_, &light_})
        if (*old) jewel->removeChild(old->get());
    spin_ = main.platform.art.create("Jewel_spin" + std::to_string(no));
    light_ = main.platform.art.create("Jewel_light" + std::to_string(no));
    spin_->setName("spin");
    light_->setName("light");
    // Read after the removal above, which can shift the indexes. With `_lvup` at 2, the spinning
    // clip goes to 3 and the shining one to 4.
    int above = jewel->getChildIndex(lvupJewel_) + 1;
    jewel->addChildAt(spin_, above);
    jewel->addChildAt(light_, above + 1);
    spin_->setVisible(true);
    light_->setVisible(false);
    light_->gotoAndStop(1);

    // The wait grows with the jewel number: jewel 10 with a draw of 4 waits 96 + 40 = 136 ticks.
    kira_max = kShineBase + no * MyUtil::xGetRandom(3, 6, main.platform.random.next());
    kira_cnt = 0;
    kiraFlg = 0;

    now_lv = lv;
    // One table value serves twice, as the price of unlocking and as the base from which the level
    // costs grow.
    openPoint = initExp = main.pro->houseki_open(no);
    initPoint = main.pro->houseki_point(no);
    nextExp = main.pro->houseki_nextExp(no);
    nowExp = initExp;
    // A gauge the scene has not set up yet is set up here, so that the
    // production reads its speed.
    if (gauge->myNo != no) gauge->_set(no);

    // Has to follow the loading of the figures and the gauge set-up, since for an unlocked jewel
    // it computes cost and production from them.
    kaihou_visible_set();
    mini_gauge_show();
    effects_reset();
    jewel->gotoAndStop(1);
    LvAnimOn = 0;

    kakushi_->setBitmapData(main.platform.pictures.get("kakushi" + std::to_string(no)));
    centre(*kakushi_);
}

void JewelBoard::kaihou_visible_set() {
    const bool open = kaihouFlg == 1;
    if (gauge->currentFrame() == 1) gauge->_in1->setVisible(open);
    jewel->setVisible(open);
    shadow->setVisible(!open);
    _get_point->setVisible(open);
    _get_point_tani->setVisible(open);
    miniGauge->setVisible(open);
    gauge->timer->setVisible(open);
    // A locked panel shows the unlock cost and returns before any level arithmetic, so `nowExp`
    // still holds the base cost set by `_set`.
    if (!open) {
        lvup->gotoAndStop(kButtonLocked);
        buttonLabel_->setText(kLabelKaihou);
        _get_point->setText("+ 0");
        _get_point_tani->setText("A");
        mikaihou_text_update();
        _lv->setText("");
        rank->setText("");
        return;
    }
    lvup->gotoAndStop(kButtonLvup);
    buttonLabel_->setText(kLabelLvup);
    unlocked_numbers_show();
    if (now_lv >= game::max_lv) max_lv_visible_set();
}

// Also brings `now_rank` up to date, which `max_lv_visible_set` prints without computing it.
void JewelBoard::unlocked_numbers_show() {
    next_exp_keisan();
    now_point();
    plus_point_show();
    _lv->setText(std::to_string(now_lv));
    now_rank = Pro::rank(now_lv);
    rank->setText(std::to_string(now_rank));
}

// The cost is neither tested nor deducted here; that is left to the caller. False means either
// that no new rank was reached or that nothing was done.
bool JewelBoard::lvUpJewel() {
    // The scene never levels a jewel at the top level, nor a panel not set
    // up; bad data must not take a jewel beyond the top or write slot 0.
    if (now_lv >= game::max_lv || myNo < 1) return false;
    Main& main = *Main::getInstance();
    now_lv += 1;
    Record record = main.saveData();
    Value::IntList& levels = record.list(rec::lv);
    // The list is indexed by jewel number, so slot 0 belongs to no jewel. A shorter list is
    // lengthened with level 1 before the write, which would otherwise run past its end.
    if (levels.size() < game::jewelSlots) levels.resize(game::jewelSlots, 1);
    levels[static_cast<size_t>(myNo)] = now_lv;
    main.so->flush();
    _lv->setText(std::to_string(now_lv));

    bool rankUp = false;
    // Ranks start at 1, so reaching twice `rank_up` gives rank 3. The gauge is retimed before the
    // production and gain are computed below, because both multiply by `speed()`, which reads the
    // gauge.
    if (now_lv % game::rank_up == 0) {
        now_rank = now_lv / game::rank_up + 1;
        rank->setText(std::to_string(now_rank));
        gauge->time_set();
        rankUp = true;
    }
    next_exp_keisan();
    now_point();
    plus_point_show();

    // Everything is rewound, so a level-up during a running animation starts it afresh. A shine in
    // progress is cancelled and its wait begins again from zero.
    jewel->gotoAndStop(1);
    lvupJewel_->gotoAndStop(myNo);
    spin_->setVisible(true);
    spin_->gotoAndPlay(1);
    light_->setVisible(false);
    light_->gotoAndStop(1);
    kiraFlg = 0;
    kira_cnt = 0;
    lvup_effect1->gotoAndStop(1);
    lvup_effect2->gotoAndStop(1);
    lvup_effect3->gotoAndStop(2);  // the flash shows and hides itself on its frames
    for (MovieClip* effect : {lvup_effect1, lvup_effect2}) effect->setVisible(true);
    LvAnimOn = 1;

    mini_gauge_show();
    if (now_lv >= game::max_lv) max_lv_visible_set();
    return rankUp;
}

void JewelBoard::next_exp_keisan() {
    // The growth is compound and rounded up: base 10 with `nextExp` 1500 costs 15 at level 1 and
    // 10 × 1.5² = 22.5, so 23, at level 2.
    nowExp = std::ceil(initExp * std::pow(nextExp * 0.001, now_lv));
    cost_show(nowExp);
    // Set after the text is written, so the huge number is never formatted. Callers comparing
    // points with `nowExp` find a cost out of reach.
    if (now_lv >= game::max_lv) nowExp = std::numeric_limits<double>::max();
}

void JewelBoard::now_point() {
    // `nowPoint` leaves out the value multiplier, which enters only the text: 5 points at level 10
    // and speed 2 store 100, and with a multiplier of 3 the panel shows 300.
    nowPoint = initPoint * now_lv * speed();
    std::vector<std::string> shown = KUtil::numberFormat(nowPoint * Main::getInstance()->pro->houseki_kachi(myNo));
    _get_point->setText(shown[1]);
    _get_point_tani->setText(shown[2]);
}

std::vector<std::string> JewelBoard::plus_point_keisan() const {
    // Production is linear in the level, so one level's gain is the same formula without `now_lv`,
    // at the gauge's present speed.
    return KUtil::numberFormat(initPoint * Main::getInstance()->pro->houseki_kachi(myNo) * speed());
}

void JewelBoard::data_reset() {
    if (kaihouFlg != 1) {
        mikaihou_text_update();
        return;
    }
    unlocked_numbers_show();
    gauge->timer->setVisible(true);
    // The refresh above has just written a cost and a gain again, so the top level must have them
    // blanked once more.
    if (now_lv >= game::max_lv) max_lv_visible_set();
}

// The flag goes first because `kaihou_visible_set` reads it. Clearing `click_check` marks the
// button look as not yet applied. Unlike a level-up, nothing is saved here.
void JewelBoard::kaihou() {
    kaihouFlg = 1;
    kaihou_visible_set();
    click_check = 0;
    Main::getInstance()->soundMaster->playSE("lvup");
}

void JewelBoard::mikaihou_text_update() {
    cost_show(openPoint);
    plusText->setText("");
    plusText_tani->setText("");
}

void JewelBoard::play_loop() {
    // The level-up comes before the shine, whose counter stands still meanwhile. The jewel's clip
    // is the longest: 24 ticks take it from frame 1 to 25, and the 25th tick resets everything.
    if (LvAnimOn == 1) {
        bool running = false;
        if (lvup_effect1->currentFrame() < kEffectEnd) {
            lvup_effect1->nextFrame();
            lvup_effect2->nextFrame();
            running = true;
        }
        if (lvup_effect3->currentFrame() < kRankEffectEnd) {
            lvup_effect3->nextFrame();
            running = true;
        }
        if (jewel->currentFrame() < kJewelAnimEnd) {
            jewel->nextFrame();
            running = true;
        }
        if (running) return;
        effects_reset();
        jewel->gotoAndStop(1);
        LvAnimOn = 0;
        return;
    }
    // Before the first `_set` there are no clips to shine.
    if (!spin_) return;
    if (kiraFlg == 1) {
        // Nine ticks play frames 2 to 10, and the tenth brings the spinning jewel back.
        if (light_->currentFrame() < kShineEnd) {
            light_->nextFrame();
            return;
        }
        spin_->setVisible(true);
        light_->setVisible(false);
        light_->gotoAndStop(1);
        kiraFlg = 0;
        return;
    }
    kira_cnt += 1;
    // The wait must be exceeded, not just reached: with `kira_max` at 136 the shine starts on the
    // 137th tick.
    if (kira_cnt <= kira_max) return;
    kira_cnt = 0;
    kiraFlg = 1;
    spin_->setVisible(false);
    light_->setVisible(true);
}

void JewelBoard::max_lv_visible_set() {
    lvup->gotoAndStop(kButtonOpenOrMax);
    buttonLabel_->setText(kLabelMax);
    for (TextField* text : {_exp_point, _exp_point_tani, plusText, plusText_tani}) text->setText("");
    _lv->setText(std::to_string(game::max_lv));
    miniGauge->setVisible(false);
    rank->setText(std::to_string(now_rank));
}

void JewelBoard::plus_point_show() {
    std::vector<std::string> gain = plus_point_keisan();
    plusText->setText("+" + gain[1]);
    plusText_tani->setText(gain[2]);
}

void JewelBoard::cost_show(double cost) {
    std::vector<std::string> shown = KUtil::numberFormat(cost);
    _exp_point->setText(shown[1]);
    _exp_point_tani->setText(shown[2]);
}

void JewelBoard::mini_gauge_show() {
    // The gauge shows progress within the rank, so it falls back to picture 0 at each multiple of
    // `rank_up`.
    miniBar_->setBitmapData(Main::getInstance()->bitmapDataMaster->mini_gauge_mask(now_lv % game::rank_up));
    centre(*miniBar_);
}

void JewelBoard::effects_reset() {
    lvup_effect1->gotoAndStop(1);
    lvup_effect2->gotoAndStop(1);
    lvup_effect3->gotoAndStop(2);
    // Hidden after the seek, since the frames of this clip change its visibility themselves.
    lvup_effect3->setVisible(false);
    for (MovieClip* effect : {lvup_effect1, lvup_effect2}) effect->setVisible(false);
}

double JewelBoard::speed() const {
    // A gauge factor of 4 multiplies production by 4, while 0.5 counts as 1, so a slow jewel's
    // figure is per cycle and not per second.
    return gauge->byou_bairitsu > 1 ? gauge->byou_bairitsu : 1;
}

}  // namespace tnd
