#include <cmath>
#include <string>

#include "core/GameConstants.h"
#include "core/Record.h"
#include "economy/GetPoint.h"
#include "economy/Pro.h"
#include "engine/art/ArtParts.h"
#include "engine/display/Event.h"
#include "engine/display/MovieClip.h"
#include "engine/system/Clock.h"
#include "home/Header.h"
#include "home/LogList.h"
#include "input/MyClickManager.h"
#include "save/MyFileObject.h"
#include "shell/Main.h"
#include "sound/SoundMaster.h"
#include "upgrades/KaihouZumi.h"
#include "upgrades/KyoukaZentai.h"
#include "upgrades/Wakusei_kanryo.h"
#include "upgrades/wakusei_buy.h"

namespace tnd {

namespace {

Value::IntList& planets() { return Main::getInstance()->saveData().list(rec::wakusei_kaihou); }

int32_t planetState(int32_t p) {
    const Value::IntList& list = planets();
    const size_t slot = static_cast<size_t>(p);
    return slot < list.size() ? list[slot] : 0;
}

MovieClip& partOf(MovieClip& frame, const char* name) { return *requirePart<MovieClip>(frame, name); }

}  // namespace

void KyoukaZentai::buildMap() {
    Pro& pro = *Main::getInstance()->pro;
    scroller->scroll_init();
    scroller->setX(0);
    scroller->setY(0);
    for (int32_t l = 1; l <= line_max; ++l) {
        MovieClip* line = scroller->line[static_cast<size_t>(l)];
        line->setMouseEnabled(false);
        line->setMouseChildren(false);
        lineRot_[static_cast<size_t>(l)] = line->rotation();
        DisplayObject* under = scroller->undLine[static_cast<size_t>(l)];
        under->setMouseEnabled(false);
        if (auto* c = dynamic_cast<DisplayObjectContainer*>(under)) c->setMouseChildren(false);
    }
    scroller->line[1]->gotoAndStop(2);
    scroller->_set();
    // A bought planet always opens its far ends; a record that lost them gets them back.
    Value::IntList& list = planets();
    for (int32_t p = 1; p <= game::wakusei_kazu; ++p) {
        if (planetState(p) != game::wakuseiBought) continue;
        for (int32_t far : pro.wakusei_kaihou_stage[static_cast<size_t>(p)]) {
            const size_t slot = static_cast<size_t>(far);
            if (far >= 1 && far <= game::wakusei_kazu && slot < list.size() && list[slot] == 0) list[slot] = 1;
        }
    }
    kaihouKosu = 0;
    for (int32_t p = 1; p <= game::wakusei_kazu; ++p) {
        MovieClip& frame = *scroller->waku[static_cast<size_t>(p)];
        frame.setMouseChildren(false);
        const int32_t type = pro.bonus_array[static_cast<size_t>(p)].type;
        const int32_t state = planetState(p);
        if (state == game::wakuseiBought) {
            frame.gotoAndStop(1);
            scroller->_kingaku_visible_false(p);
            start_buy_flg_checker(p);
            ++kaihouKosu;
        } else if (state == 1) {
            frame.gotoAndStop(4);
            partOf(frame, "fukidashi").gotoAndStop(type);
            scroller->_kingaku_visible_true(p);
        } else {
            // Locked, and so is any state a damaged record holds.
            frame.gotoAndStop(2);
            partOf(frame, "fukidashi").gotoAndStop(type);
            partOf(frame, "touch").gotoAndStop(40);
            scroller->_kingaku_visible_false(p);
        }
    }
}

void KyoukaZentai::start_buy_flg_checker(int32_t p) {
    const Pro& pro = *Main::getInstance()->pro;
    for (int32_t l : pro.wakusei_kaihou_line[static_cast<size_t>(p)]) {
        if (l < 1 || l > line_max || line_stat[static_cast<size_t>(l)] != LineUnlit) continue;
        line_stat[static_cast<size_t>(l)] = LineDrawn;
        scroller->line[static_cast<size_t>(l)]->gotoAndStop(kLineEnd);
    }
}

void KyoukaZentai::buy_flg_checker_save(int32_t p) {
    const Pro& pro = *Main::getInstance()->pro;
    Value::IntList& list = planets();
    for (int32_t far : pro.wakusei_kaihou_stage[static_cast<size_t>(p)]) {
        const size_t slot = static_cast<size_t>(far);
        if (far < 1 || far > game::wakusei_kazu || slot >= list.size() || list[slot] != 0) continue;
        list[slot] = 1;
        // Only the planets this purchase opened animate into their buyable look.
        opened_[slot] = true;
    }
}

void KyoukaZentai::buy_flg_checker(int32_t p) {
    const Pro& pro = *Main::getInstance()->pro;
    const std::vector<int32_t>& lines = pro.wakusei_kaihou_line[static_cast<size_t>(p)];
    const std::vector<int32_t>& ends = pro.wakusei_kaihou_stage[static_cast<size_t>(p)];
    const std::vector<int32_t>& turns = pro.wakusei_kaihou_rot[static_cast<size_t>(p)];
    Value::IntList& list = planets();
    for (size_t i = 1; i < lines.size() && i < ends.size(); ++i) {
        const int32_t l = lines[i];
        if (l < 1 || l > line_max) continue;
        const size_t ls = static_cast<size_t>(l);
        if (line_stat[ls] != LineUnlit) continue;
        line_stat[ls] = LineGrowing;
        MovieClip& line = *scroller->line[ls];
        line.gotoAndStop(2);
        line.setRotation(lineRot_[ls] + (i < turns.size() ? turns[i] : 0));
        line_waku[ls] = ends[i];
        const size_t far = static_cast<size_t>(ends[i]);
        if (ends[i] >= 1 && ends[i] <= game::wakusei_kazu && far < list.size() && list[far] == 0) {
            list[far] = 1;
            opened_[far] = true;
        }
    }
    Main::getInstance()->so->flush();
}

void KyoukaZentai::click_down(PointerEvent& event) {
    tapRule.press(Main::getInstance()->platform.clock.monotonicMs(), event.stageY());
}

void KyoukaZentai::toBuy(PointerEvent& event) {
    Main& main = *Main::getInstance();
    if (!tapRule.accepts(main.platform.clock.monotonicMs(), event.stageY())) return;
    // Nothing on the map answers while a popup, an overlay or an animation runs.
    if (overlayBusy()) return;
    const int32_t p = main.myClickManager->getKey(event);
    if (p < 1 || p > game::wakusei_kazu) return;
    now_select = p;
    MovieClip& frame = *scroller->waku[static_cast<size_t>(p)];
    const int32_t lock = main.pro->wakusei_kaihou_lock_no[static_cast<size_t>(p)];
    const int32_t state = planetState(p);
    if (state != 1) {
        if (frame.currentFrame() == 2) partOf(frame, "touch").gotoAndPlay(1);
        if (state == game::wakuseiBought) {
            scroller->kounyu_zumi->target_set(frame, p);
        } else {
            buy_pop->_kaenai_set(p, lock);
            scroller->kounyu_zumi->_del();
        }
        return;
    }
    const double price = main.pro->wakusei_kaihou_money[static_cast<size_t>(p)];
    buy_pop->_set(price <= shoji_point(), price, p, lock);
    scroller->kounyu_zumi->_del();
}

void KyoukaZentai::buy_bonus(int32_t p) {
    Main& main = *Main::getInstance();
    Pro& pro = *main.pro;
    // The planet the popup was opened for, tested again: still buyable and affordable.
    if (p < 1 || p > game::wakusei_kazu || planetState(p) != 1) return;
    const double price = pro.wakusei_kaihou_money[static_cast<size_t>(p)];
    if (!(price <= shoji_point())) return;
    setShoji_point(shoji_point() - price);
    planets()[static_cast<size_t>(p)] = game::wakuseiBought;
    // The planets it opens go into the same flush, with the whole scene state
    // (the price paid among it): a run that ends during the result popup
    // loses neither.
    buy_flg_checker_save(p);
    _save();
    main.so->flush();

    MovieClip& frame = *scroller->waku[static_cast<size_t>(p)];
    frame.gotoAndStop(6);
    partOf(frame, "_in4").gotoAndStop(1);
    scroller->_kingaku_visible_false(p);
    waku_anim[static_cast<size_t>(p)] = AnimOpening;

    const double oldAuto = pro.baburu_auto;
    // The bonuses again from the record, and with them the count of bought planets.
    pro.bonus_set();
    kaihouKosu = pro.wakuseiKazu;

    if (tuto_flg == 1) {
        if (g_point->kaihouKazu() == 0) {
            tuto_stat = 6;
        } else {
            tuto_stat = 99;
            tuto_flg = 0;
            _header->_tuto_end(1);
        }
    }

    if (pro.baburu_auto != oldAuto && oldAuto > 0) {
        autoTap *= pro.baburu_auto / oldAuto;
        awa_set_auto = pro.baburu_auto;
        autoTap_one_tap = static_cast<int32_t>(awa_set_auto / 60) / 8 + 1;
        autoTap_time = static_cast<int32_t>(1000 * 60 / (awa_set_auto / autoTap_one_tap));
    }

    _header->baburu_text_update();
    _header->log_list->_reset_text();
    for (int32_t i = 1; i <= game::maxHouseki; ++i)
        if (g_point->kaihou(i)) g_point->update_get_now_point(i);
    byou_shutokusu = g_point->_all_byou_get();

    bokashi->setX(kOverlayX);
    bokashi->setY(kOverlayY);
    bokashi->gotoAndStop(bokashi_anim_start);
    bokashi->setVisible(true);
    bokashi_flg = 0;
    main.soundMaster->playSE("unlock");
}

bool KyoukaZentai::mapBusy() const {
    if (buy_pop->isOpen() || kanryou_pop->close_flg != 2) return true;
    for (int32_t a : waku_anim)
        if (a != AnimNone && a != AnimDone) return true;
    for (int32_t s : line_stat)
        if (s == LineGrowing) return true;
    return false;
}

void KyoukaZentai::mapStep() {
    scroller->kounyu_zumi->_play_loop();
    lineStep();
    for (int32_t p = 1; p <= game::wakusei_kazu; ++p) planetStep(p);
}

void KyoukaZentai::lineStep() {
    for (int32_t l = 1; l <= line_max; ++l) {
        const size_t ls = static_cast<size_t>(l);
        if (line_stat[ls] != LineGrowing) continue;
        MovieClip& line = *scroller->line[ls];
        if (line.currentFrame() < kLineEnd) line.nextFrame();
        if (line.currentFrame() < kLineEnd) continue;
        line_stat[ls] = LineDrawn;
        const size_t far = static_cast<size_t>(line_waku[ls]);
        if (far >= 1 && far < opened_.size() && opened_[far]) {
            opened_[far] = false;
            waku_anim[far] = AnimUnlockStart;
        }
    }
}

void KyoukaZentai::showBuyable(int32_t p) {
    const Pro& pro = *Main::getInstance()->pro;
    MovieClip& frame = *scroller->waku[static_cast<size_t>(p)];
    frame.gotoAndStop(4);
    partOf(frame, "fukidashi").gotoAndStop(pro.bonus_array[static_cast<size_t>(p)].type);
    partOf(frame, "tenmetsu").gotoAndPlay(kTenmetsuFrom);
    scroller->_kingaku_visible_true(p);
}

void KyoukaZentai::planetStep(int32_t p) {
    Main& main = *Main::getInstance();
    const size_t slot = static_cast<size_t>(p);
    MovieClip& frame = *scroller->waku[slot];
    switch (waku_anim[slot]) {
    case AnimUnlockStart:
        frame.gotoAndStop(3);
        partOf(frame, "_in1").gotoAndStop(1);
        main.soundMaster->playSE("lockok");
        waku_anim[slot] = AnimUnlocking;
        return;
    case AnimUnlocking: {
        MovieClip& in1 = partOf(frame, "_in1");
        if (in1.currentFrame() < kUnlockEnd)
            in1.nextFrame();
        else
            waku_anim[slot] = AnimUnlockEnd;
        return;
    }
    case AnimUnlockEnd:
        showBuyable(p);
        waku_anim[slot] = AnimDone;
        return;
    case AnimOpening: {
        MovieClip& in4 = partOf(frame, "_in4");
        if (in4.currentFrame() < kOpenEnd) {
            in4.nextFrame();
            return;
        }
        frame.gotoAndStop(1);
        waku_anim[slot] = AnimResult;
        const BonusPlace& bonus = main.pro->bonus_array[slot];
        kanryou_pop->_set(bonus.type, bonus.ordinal, kaihouKosu);
        _header->_wide_stop();
        bokashi_flg = 1;
        return;
    }
    case AnimResult:
        if (kanryou_pop->close_flg != 2) return;
        waku_anim[slot] = AnimDone;
        buy_flg_checker(p);
        bokashi_flg = 2;
        _header->_wide_start();
        return;
    default:
        return;
    }
}

}  // namespace tnd
