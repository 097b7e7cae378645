/*
 * Runs the shop of the item tab, where a jewel's items are offered in order. The record's getBonus
 * marks the bought items; nextItem finds the first one missing, and kaihouFlg keeps that number
 * for each jewel, with 0 for undiscovered and item_max + 1 for sold out. The listeners set by
 * armItem lead a press to a popup, buy_bonus carries out the purchase, and itemTabStep waits for
 * its result popup to close. The buy markers trust kaihouFlg, so a change in getBonus has to be
 * followed by a new value there.
 */
#include <string>

#include "core/Record.h"
#include "economy/GetPoint.h"
#include "economy/Pro.h"
#include "engine/display/MovieClip.h"
#include "engine/display/PointerEvent.h"
#include "engine/system/Clock.h"
#include "home/GameScene.h"
#include "home/Header.h"
#include "home/Item_buy.h"
#include "home/JewelBoard.h"
#include "home/Kobetsu_kaenai.h"
#include "home/Kobetsu_kanryo.h"
#include "home/Kobetsu_pop.h"
#include "home/LogList.h"
#include "input/MyClickManager.h"
#include "save/MyFileObject.h"
#include "shell/Main.h"
#include "sound/SoundMaster.h"

namespace tnd {

namespace {

// Item pictures: KI1 locked, KI(k+1) item k for sale, KI(k+6) item k bought, KI12 jewel undiscovered.
constexpr int32_t kPictureLocked = 1;
constexpr int32_t kPictureUndiscovered = 12;
// For k from 1 to 5 this gives 2 to 6 and pictureBought gives 7 to 11, which fits between the
// locked 1 and the undiscovered 12. A k of 6 would collide: its picture for sale would be 7, that
// of item 1 bought.
int32_t pictureForSale(int32_t k) { return k + 1; }
int32_t pictureBought(int32_t k) { return k + 6; }

// Callers use the result directly, so an item clip has to contain a MovieClip named buy_can.
MovieClip* marker(MovieClip& item) { return dynamic_cast<MovieClip*>(item.getChildByName("buy_can")); }

// A jewel's yield: per cycle, or per second when it completes more than one cycle a second.
double yieldOf(const GetPoint& clocks, int32_t no) {
    // 30 points at 2.5 cycles a second give 75 per second; at 0.8 cycles the result stays 30 per
    // cycle.
    const double point = clocks.get_now_point(no);
    return clocks.byou_bairitsu(no) > 1 ? point * clocks.byou_bairitsu(no) : point;
}

}  // namespace

// The first gap decides, not the number of bought items: with items 1 and 3 bought the answer is
// 2.
int32_t GameScene::nextItem(int32_t no) const {
    const Record saved = record();
    for (int32_t k = 1; k <= item_max; ++k)
        if (saved.at(rec::getBonus, static_cast<size_t>(no), static_cast<size_t>(k)) != 1) return k;
    return item_max + 1;
}

// Icons get their listeners for all jewels, but items only for discovered ones. The items of the
// others show the undiscovered picture and stay without a listener from here until itemsDiscovered
// prepares them.
void GameScene::itemSetup() {
    MyClickManager& clicks = *Main::getInstance()->myClickManager;
    Value::IntList& flags = kaihouFlg();
    for (int32_t j = 1; j <= jb_max; ++j) {
        const size_t slot = static_cast<size_t>(j);
        MovieClip* icon = kyouka_scroller->Vec_icon[slot];
        clicks.addEventListenerDownUp(icon, [this](PointerEvent& e) { click_down(e); },
                                      [this](PointerEvent& e) { zukanPop(e); });
        clicks.setKey(icon, j);
        // The list may be shorter than jb_max; a missing entry counts as 0, undiscovered.
        const bool discovered = slot < flags.size() && flags[slot] != 0;
        for (int32_t k = 1; k <= item_max; ++k) {
            marker(*kyouka_scroller->Vec_item_list[slot][static_cast<size_t>(k)])->setVisible(false);
            kyouka_scroller->kaihouFlg[slot][static_cast<size_t>(k)] = Kobetsu_pop::kIdle;
            if (!discovered) kyouka_scroller->_my_item_bitmap(j, k, kPictureUndiscovered);
        }
        if (discovered) prepareItems(j);
    }
}

void GameScene::prepareItems(int32_t no) {
    // Bought items show as bought, the next one is for sale, the others wait for their predecessor.
    const Record saved = record();
    const size_t slot = static_cast<size_t>(no);
    const int32_t next = nextItem(no);
    // Derived afresh from getBonus, so an outdated number in the record is corrected whenever the
    // items are prepared. The entry must already exist, as at() doesn't grow the list.
    kaihouFlg().at(slot) = next;
    for (int32_t k = 1; k <= item_max; ++k) {
        MovieClip* item = kyouka_scroller->Vec_item_list[slot][static_cast<size_t>(k)];
        if (saved.at(rec::getBonus, slot, static_cast<size_t>(k)) == 1) {
            Main::getInstance()->myClickManager->removeEventListener(item);
            kyouka_scroller->_my_item_bitmap(no, k, pictureBought(k));
            kyouka_scroller->kaihouFlg[slot][static_cast<size_t>(k)] = Kobetsu_pop::kDone;
        } else if (k == next) {
            kyouka_scroller->_my_item_bitmap(no, k, pictureForSale(k));
            armItem(no, k, true);
        } else {
            item->gotoAndStop(1);
            kyouka_scroller->_my_item_bitmap(no, k, kPictureLocked);
            armItem(no, k, false);
        }
    }
}

// Earlier listeners come off first, because buy_bonus turns a locked item into one for sale and a
// press would otherwise reach both handlers. A locked item stays clickable too, but leads to
// kaenai_pop. The key carries the jewel and the sub key the item, which the handlers read back.
void GameScene::armItem(int32_t no, int32_t patan, bool available) {
    MyClickManager& clicks = *Main::getInstance()->myClickManager;
    MovieClip* item = kyouka_scroller->Vec_item_list[static_cast<size_t>(no)][static_cast<size_t>(patan)];
    clicks.removeEventListener(item);
    if (available)
        clicks.addEventListenerDownUp(item, [this](PointerEvent& e) { click_down(e); },
                                      [this](PointerEvent& e) { buy_open(e); });
    else
        clicks.addEventListenerDownUp(item, [this](PointerEvent& e) { click_down(e); },
                                      [this](PointerEvent& e) { toKaenai(e); });
    clicks.setKey(item, no);
    clicks.setKeySUB(item, patan);
    clicks.setClickFlg(item, true);
}

void GameScene::itemsDiscovered(int32_t no) {
    prepareItems(no);
    kyouka_scroller->_set(no);
}

void GameScene::buy_open(PointerEvent& event) {
    Main& main = *Main::getInstance();
    if (!tapRule.accepts(main.platform.clock.monotonicMs(), event.stageY())) return;
    if (overlayBusy() || moveFlg == 3) return;
    const int32_t no = main.myClickManager->getKey(event);
    const int32_t patan = main.myClickManager->getKeySUB(event);
    // Only the jewel's next item can be offered; a press that names another one is dropped.
    if (no < 1 || no > jb_max || patan != nextItem(no)) return;
    const double price = main.pro->item_kakaku[static_cast<size_t>(no)][static_cast<size_t>(patan)];
    // The popup opens even when the points don't suffice; the third argument tells it so.
    kyouka_buy_pop->_set(no, patan, shoji_point() >= price, price, jewel_board[static_cast<size_t>(no)]->now_lv);
    main.soundMaster->playSE("popon");
    bokashi_item_set();
}

void GameScene::toKaenai(PointerEvent& event) {
    Main& main = *Main::getInstance();
    if (!tapRule.accepts(main.platform.clock.monotonicMs(), event.stageY())) return;
    if (overlayBusy() || moveFlg == 3) return;
    main.soundMaster->playSE("popon");
    kaenai_pop->_set(main.myClickManager->getKeySUB(event));
    bokashi_item_set();
}

// Returns true only after a completed purchase. A number out of range, an item already bought or
// too few points return false with nothing changed. The price is read and compared again here,
// since points may have changed while the popup was open.
bool GameScene::buy_bonus(int32_t no, int32_t patan) {
    Main& main = *Main::getInstance();
    if (no < 1 || no > jb_max || patan < 1 || patan > item_max) return false;
    const size_t slot = static_cast<size_t>(no);
    const size_t item = static_cast<size_t>(patan);
    Record saved = record();
    if (saved.at(rec::getBonus, slot, item) == 1) return false;
    const double price = main.pro->item_kakaku[slot][item];
    if (shoji_point() < price) return false;

    points_.add(-price);
    MovieClip* button = kyouka_scroller->Vec_item_list[slot][item];
    marker(*button)->setVisible(false);
    // Must be read before the item enters the record and the yield is updated, or the result popup
    // would lose the value to compare with.
    const double before = yieldOf(*g_point, no);
    // The price paid and the bought item reach storage in one flush.
    _save();
    saveBubbles();
    Value::List& bonus = saved.list(rec::getBonus);
    // The lists may be too short for this entry. For jewel 3 an outer list of 2 grows to 4, and a
    // short inner one grows to item_max + 1, as index 0 isn't an item. New inner entries are 0,
    // not bought.
    if (bonus.size() <= slot) bonus.resize(slot + 1);
    Value::IntList& items = bonus[slot].intList();
    if (items.size() <= item) items.resize(static_cast<size_t>(item_max) + 1, 0);
    items[item] = 1;
    main.so->flush();
    const int32_t next = nextItem(no);
    // This comes after the flush, but a stored older number does no harm: prepareItems derives it
    // again from getBonus.
    kaihouFlg().at(slot) = next;

    g_point->update_get_now_point(no);
    const double after = yieldOf(*g_point, no);
    JewelBoard* panel = jewel_board[slot];
    byou_shutokusu = g_point->_all_byou_get();
    kyouka_kanryou_pop->_set(no, patan, before, after, panel->now_lv);
    _header->_wide_stop();
    // Marks a result popup that itemTabStep has yet to see closed.
    ad_visibleFlg = 1;

    // The bought item is done for good: no unlock step may turn it back.
    main.myClickManager->removeEventListener(button);
    kyouka_scroller->_my_item_bitmap(no, patan, pictureBought(patan));
    kyouka_scroller->kaihouFlg[slot][item] = Kobetsu_pop::kDone;
    panel->data_reset();
    // After the last item next is item_max + 1, which isn't an item to unlock or arm.
    if (next <= item_max) {
        kyouka_scroller->startUnlock(no, next);
        armItem(no, next, true);
    }
    return true;
}

void GameScene::setBuyMarker(bool shown) {
    buy_can_Flg = shown ? 1 : 0;
    buy_can->setVisible(shown);
}

// The jewel tab needs only to know whether something can be bought, so the search stops at the
// first affordable item. Undiscovered and sold-out jewels are passed over.
void GameScene::_bonus_buy_checker() {
    const Pro& pro = *Main::getInstance()->pro;
    const Value::IntList& flags = kaihouFlg();
    for (int32_t j = 1; j <= jb_max; ++j) {
        const size_t slot = static_cast<size_t>(j);
        const int32_t n = slot < flags.size() ? flags[slot] : 0;
        if (n < 1 || n > item_max) continue;
        if (pro.item_kakaku[slot][static_cast<size_t>(n)] <= shoji_point()) {
            setBuyMarker(true);
            return;
        }
    }
    setBuyMarker(false);
}

// Goes through all jewels without stopping early, because each offered item has its own marker to
// keep current. A marker is touched only when its state changes, so one that is playing isn't
// started again.
void GameScene::_bonus_buy_checker_kyouka() {
    const Pro& pro = *Main::getInstance()->pro;
    const Value::IntList& flags = kaihouFlg();
    bool any = false;
    for (int32_t j = 1; j <= jb_max; ++j) {
        const size_t slot = static_cast<size_t>(j);
        const int32_t n = slot < flags.size() ? flags[slot] : 0;
        if (n < 1 || n > item_max) continue;
        MovieClip& mark = *marker(*kyouka_scroller->Vec_item_list[slot][static_cast<size_t>(n)]);
        const bool affordable = pro.item_kakaku[slot][static_cast<size_t>(n)] <= shoji_point();
        any = any || affordable;
        if (mark.visible() == affordable) continue;
        mark.setVisible(affordable);
        if (affordable)
            mark.play();
        else
            mark.stop();
    }
    if ((buy_can_Flg == 1) != any) setBuyMarker(any);
}

// The item markers aren't kept up while the jewel tab is open, so they are refreshed on entry.
// Levels are rewritten only if one was bought since the last time, and an undiscovered jewel gets
// 0.
void GameScene::itemTabEntered() {
    _bonus_buy_checker_kyouka();
    if (lv_update_flg != 1) return;
    const Value::IntList& flags = kaihouFlg();
    for (int32_t i = 1; i <= jb_max; ++i) {
        const size_t slot = static_cast<size_t>(i);
        const bool discovered = slot < flags.size() && flags[slot] != 0;
        kyouka_scroller->_lv_set(i, discovered ? jewel_board[slot]->now_lv : 0);
    }
    lv_update_flg = 0;
}

void GameScene::itemTabStep() {
    kyouka_buy_pop->_play_loop();
    kaenai_pop->_play_loop();
    // The answer is kept until the blur and the list have had their step. ad_visibleFlg then lets
    // the closing part run once per purchase, even if the popup goes on reporting that it is
    // closed.
    const bool resultClosed = kyouka_kanryou_pop->_play_loop();
    bokashi_item_loop();
    // The list stands still under the blur, so an unlock begun by buy_bonus goes on only when
    // bokashi_flg is back at 0.
    if (bokashi_flg == 0) kyouka_scroller->play_loop();
    if (ad_visibleFlg != 1 || !resultClosed) return;
    // The purchase has been seen: the blur fades, the log tells, the header returns.
    bokashi_flg = 2;
    ad_visibleFlg = 0;
    _header->log_list->create_log(kyouka_kanryou_pop->get_no, kyouka_kanryou_pop->get_patan);
    _header->_wide_start();
}

}  // namespace tnd
