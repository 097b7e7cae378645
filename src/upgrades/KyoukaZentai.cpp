#include "upgrades/KyoukaZentai.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/GameConstants.h"
#include "core/Record.h"
#include "economy/GetPoint.h"
#include "economy/Pro.h"
#include "engine/art/ArtParts.h"
#include "engine/display/Event.h"
#include "engine/display/MovieClip.h"
#include "engine/display/Stage.h"
#include "engine/system/Clock.h"
#include "home/Btn_pop.h"
#include "home/Header.h"
#include "home/VideoEffects.h"
#include "home/Houchi_pop.h"
#include "home/LogList.h"
#include "home/Taptree.h"
#include "input/MyClickManager.h"
#include "reward/DougaPop.h"
#include "save/MyFileObject.h"
#include "shell/Main.h"
#include "upgrades/KaihouZumi.h"
#include "upgrades/Wakusei_kanryo.h"
#include "upgrades/wakusei_buy.h"

namespace tnd {

KyoukaZentai::KyoukaZentai() = default;

KyoukaZentai::~KyoukaZentai() = default;

Record KyoukaZentai::record() const { return Main::getInstance()->saveData(); }

void KyoukaZentai::onArtReady() {
    Main& main = *Main::getInstance();
    Pro& pro = *main.pro;
    _header = requirePart<Header>(*this, "_header");
    scroller = requirePart<Wakusei_scroll>(*this, "scroller");
    buy_pop = requirePart<wakusei_buy>(*this, "buy_pop");
    kanryou_pop = requirePart<Wakusei_kanryo>(*this, "kanryou_pop");
    houchi_pop = requirePart<Houchi_pop>(*this, "houchi_pop");
    pop_btn = requirePart<Btn_pop>(*this, "pop_btn");
    bokashi = requirePart<MovieClip>(*this, "bokashi");
    click_filter = requirePart<MovieClip>(*this, "click_filter");
    effectHooks = std::make_unique<VideoEffects>(*requirePart<DougaPop>(*this, "douga_rew"));
    setMouseEnabled(false);
    buy_pop->onPurchase = [this](int32_t p) { buy_bonus(p); };

    // 1-2. The map, and the jewels on both trees.
    buildMap();
    buildTrees();

    // 3-4. Points, tap value, bubble bonuses and what is left of the boosts.
    setShoji_point(pro.shoji_point);
    awa_set_auto = pro.baburu_auto;
    awa_set_seisan = pro.baburu_super;
    myTap_get = pro.myTap_point;
    autoTapRhythm();
    restoreBoosts();

    // 5-6.
    applyLayerOrder();
    click_filter->setMouseChildren(false);
    click_filter->setPressTrap(true);
    click_filter->setX(game::parkedX);
    bokashi->setMouseChildren(false);
    bokashi->setPressTrap(true);
    bokashi->setX(game::parkedX);
    bokashi->setY(kOverlayY);
    bokashi->gotoAndStop(bokashi_anim_start);
    bokashi->setVisible(false);

    // 7. The production clocks from the time away, and the idle earnings.
    playTimer = main.platform.clock.nowMs();
    Record saved = record();
    const double away = pro.game_scene_back_timer(playTimer, saved.get(rec::backTime));
    g_point = std::make_unique<GetPoint>(pro, saved.data());
    g_point->_set(playTimer, away);
    points_.okane_hendouFlg = 1;
    houchi_get_money();

    // 8-9.
    tapTimer = main.platform.clock.getTimer();
    backTimer = tapTimer;
    byouIkaFlg = 0;
    for (int32_t i = 1; i <= game::maxHouseki; ++i) {
        if (g_point->kaihou(i) && g_point->byou_bairitsu(i) > 1) {
            byouIkaFlg = 1;
            break;
        }
    }
    byou_shutokusu = g_point->_all_byou_get();

    // 10. The tutorial runs until the first planet is bought.
    tuto_flg = kaihouKosu == 0 ? 1 : 0;
    if (tuto_flg == 1) tuto_stat = shoji_point() >= 10 ? 5 : 4;
}

void KyoukaZentai::buildTrees() {
    Record saved = record();
    const Value::IntList& flags = saved.list(rec::kaihouFlg);
    for (int32_t i = 1; i <= game::maxHouseki; ++i) {
        const size_t slot = static_cast<size_t>(i);
        const bool found = slot < flags.size() && flags[slot] >= 1;
        const int32_t rank = found ? saved.at(rec::lv, slot, 1) / game::rank_up + 1 : 0;
        scroller->tree->_set(i, rank);
        kanryou_pop->tap_tree->_set(i, rank);
    }
    scroller->tree->_ugokasu();
    kanryou_pop->tap_tree->_ugokasu();
}

void KyoukaZentai::autoTapRhythm() {
    const int32_t t = static_cast<int32_t>(awa_set_auto / 60);
    autoTap_one_tap = t <= 8 ? 1 : t / 8;
    autoTap_time = static_cast<int32_t>(1000 * 60 / (awa_set_auto / autoTap_one_tap));
    one_sec_auto_tap = awa_set_auto / 60 * myTap_get;
}

void KyoukaZentai::restoreBoosts() {
    Record saved = record();
    // Capped as the home screen caps them: a damaged record gives no endless boost.
    allUp = std::clamp(static_cast<double>(saved.get(rec::gold_time)), 0.0, static_cast<double>(game::goldTimeMax));
    autoTap = std::clamp(static_cast<double>(saved.get(rec::auto_time)), 0.0, awa_set_auto);
    if (std::isnan(autoTap)) autoTap = 0;
    if (autoTap > 0) _header->log_list->_create_baburu_log(2);
    if (allUp > 0) _header->log_list->_create_baburu_log(3);
}

void KyoukaZentai::applyLayerOrder() {
    DisplayObjectContainer& map = *scroller->_container;
    map.setChildIndex(scroller->kounyu_zumi, map.numChildren() - 1);
    // Bottom to top, above everything else of the art (the click filter among it).
    static const char* const kOrder[] = {"buy_pop", "bokashi", "_header", "kanryou_pop", "douga_rew", "houchi_pop"};
    for (const char* name : kOrder)
        if (DisplayObject* node = getChildByName(name)) setChildIndex(node, numChildren() - 1);
}

void KyoukaZentai::_start() {
    Main& main = *Main::getInstance();
    MyClickManager& clicks = *main.myClickManager;
    loop_ = main.platform.stage.addEventListener(Event::ENTER_FRAME, [this](Event&) { play_loop(); });
    pop_btn->_set(3);
    for (int32_t p = 1; p <= game::wakusei_kazu; ++p) {
        MovieClip* frame = scroller->waku[static_cast<size_t>(p)];
        clicks.addEventListenerDownUp(frame, [this](PointerEvent& e) { click_down(e); },
                                      [this](PointerEvent& e) { toBuy(e); });
        clicks.setKey(frame, p);
        clicks.setDownMeido(frame, 0);
    }
    clicks.addEventListener(_header->douga, [this](PointerEvent& e) { douga_re(e); });
    _header->_set(playTimer, 3);
}

void KyoukaZentai::_remove() { leaveDisplay(loop_, *pop_btn); }

void KyoukaZentai::_delete() {
    if (g_point) g_point->_delete();
    pop_btn->_delete();
    _header->_delete();
    scroller->_delete();
    buy_pop->_delete();
    kanryou_pop->_delete();
    houchi_pop->_delete();
    effectHooks->_delete();
    for (const char* name : {"pop_btn", "_header", "scroller", "buy_pop", "kanryou_pop"})
        if (DisplayObject* node = getChildByName(name)) removeChild(node);
}

void KyoukaZentai::gamen_idou_shori(int32_t) {
    Main& main = *Main::getInstance();
    main.pro->scene_change_timer(playTimer);
    _save();
    main.so->flush();
}

void KyoukaZentai::_save() {
    Main& main = *Main::getInstance();
    // The clocks count up to now, so the saved (timer, backTime) pair agrees.
    g_point->gamen_idou(playTimer);
    Record saved = record();
    saved.set(rec::backTime, playTimer);
    main.pro->shoji_point = shoji_point();
    saved.set(rec::shoji_point, shoji_point());
    saved.set(rec::gold_time, static_cast<int32_t>(allUp));
    saved.set(rec::auto_time, autoTap);
}

void KyoukaZentai::houchi_get_money() {
    Main& main = *Main::getInstance();
    playTimer = main.platform.clock.nowMs();
    const double earned = g_point->houti_get_point(playTimer);
    points_.add(earned);
    _header->point_update(shoji_point());
    const double away = main.pro->game_scene_back_timer(playTimer, record().get(rec::backTime));
    if (earned <= 0 || away < game::houchi_minutes) return;
    // An idle popup already up keeps its amount; one still waiting grows.
    if (effectAnimFlg == 5 || effectAnimFlg == 6) return;
    houchiMoney += earned;
    houchiFlg = 1;
}

}  // namespace tnd
