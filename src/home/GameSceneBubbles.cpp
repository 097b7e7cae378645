/*
 * Takes each bubble from the bag to a slot and from there to its gift. baburuTimer draws a kind
 * when its count runs out, _start_baburu_shutugen launches it from the tree, stepBubbles steps it,
 * and tap_get_item turns a burst into points, automatic taps or gold time. buildBubbles has to run
 * before the timer, the listeners and the stepping, since the awa_mc slots are null until then.
 * The bag and the slot states live in the record, so a bubble in flight can be restored, though it
 * starts again from the tree.
 */
#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>

#include "core/Record.h"
#include "engine/art/ArtLibrary.h"
#include "engine/display/MovieClip.h"
#include "engine/system/Random.h"
#include "home/GameScene.h"
#include "home/Header.h"
#include "home/LogList.h"
#include "home/PresentBaburu.h"
#include "home/Taptree.h"
#include "input/MyClickManager.h"
#include "shell/Main.h"
#include "sound/SoundMaster.h"

// The bubbles of the home screen: the bag of coming kinds (the record's
// `baburu` list, taken from its end), the timer that sends one out, the six
// bubbles themselves and the three gifts of a burst.

namespace tnd {

namespace {

// These numbers are stored in the record's bag and slot states, so changing one changes what
// existing saves mean. 0 stays free for "no bubble".
constexpr int32_t kGem = 1;
constexpr int32_t kAuto = 2;
constexpr int32_t kGold = 3;
// How far from the tree's foot a bubble may start, each way.
constexpr int32_t kStartSpread = 25;
// The gold background: frames 1..17 open, 17..31 close.
constexpr int32_t kGoldOpen = 17;
constexpr int32_t kGoldClosed = 31;

bool validKind(int32_t kind) { return kind >= kGem && kind <= kGold; }

}  // namespace

Value::IntList& GameScene::awa_stock() const { return record().list(rec::baburu); }

// Slots count from 1. The tree and awa_point must be ready first, because a saved bubble is
// launched right here.
void GameScene::buildBubbles() {
    const Main& main = *Main::getInstance();
    const Record saved = record();
    for (int32_t i = 1; i <= awa_max; ++i) {
        std::shared_ptr<PresentBaburu> bubble = main.platform.art.createAs<PresentBaburu>("PresentBaburu");
        bubble->setName("awa" + std::to_string(i));
        addChild(bubble);
        // Only a plain pointer is kept; the bubble lives on as a child of the scene.
        awa_mc[static_cast<size_t>(i)] = bubble.get();
        const int32_t kind = saved.at(rec::baburu_status, static_cast<size_t>(i));
        if (validKind(kind)) _start_baburu_shutugen(i, kind);
    }
}

void GameScene::loadStock() {
    // A damaged bag keeps only real kinds, at most one refill's worth.
    Value::IntList& stock = awa_stock();
    std::erase_if(stock, [](int32_t kind) { return !validKind(kind); });
    // The cut falls at the end of the list, so the kinds that would have been drawn next are the
    // ones dropped.
    if (stock.size() > static_cast<size_t>(awa_stock_max)) stock.resize(static_cast<size_t>(awa_stock_max));
    if (stock.empty()) awa_stock_charge();
}

void GameScene::awa_stock_charge() {
    Random& random = Main::getInstance()->platform.random;
    Value::IntList& stock = awa_stock();
    stock.assign(static_cast<size_t>(awa_stock_max), kGem);
    const int32_t gold = std::clamp(gold_shutugen, 0, awa_stock_max);
    // Gold has first claim on the 30 places and auto gets what is left: 3 gold and 4 auto leave 23
    // gems.
    const int32_t autos = std::clamp(auto_shutugen, 0, awa_stock_max - gold);
    std::fill_n(stock.begin(), gold, kGold);
    std::fill_n(stock.begin() + gold, autos, kAuto);
    // Swapping only moves entries, so the counts set above hold for every full bag.
    for (int32_t i = 0; i < awa_stock_max; ++i)
        std::swap(stock[static_cast<size_t>(i)], stock[static_cast<size_t>(random.nextInt(0, awa_stock_max - 1))]);
}

void GameScene::baburuTimer() {
    if (baburu_cnt < INT32_MAX) ++baburu_cnt;
    // The count must exceed the limit: with baburu_cnt_max at 10, the 11th call sends a bubble.
    if (baburu_cnt <= baburu_cnt_max) return;
    baburu_shutugen();
    // Restarts even when no slot was free, so the next attempt waits a full interval.
    baburu_cnt = 0;
}

void GameScene::baburu_shutugen() {
    Random& random = Main::getInstance()->platform.random;
    std::array<int32_t, awa_max> order{};
    for (int32_t i = 0; i < awa_max; ++i) order[static_cast<size_t>(i)] = i + 1;
    for (int32_t i = 0; i < awa_max; ++i)
        std::swap(order[static_cast<size_t>(i)], order[static_cast<size_t>(random.nextInt(0, awa_max - 1))]);
    for (const int32_t slot : order) {
        // The free slot is found before the bag is touched; with all slots busy, no kind is used
        // up.
        if (awa_mc[static_cast<size_t>(slot)]->moveFlg != 0) continue;
        Value::IntList& stock = awa_stock();
        if (stock.empty()) awa_stock_charge();
        const int32_t kind = stock.back();
        stock.pop_back();
        _start_baburu_shutugen(slot, kind);
        return;
    }
}

void GameScene::_start_baburu_shutugen(int32_t i, int32_t kind) {
    Main& main = *Main::getInstance();
    PresentBaburu* bubble = awa_mc[static_cast<size_t>(i)];
    // A bubble already under way keeps its place and kind, but the sound below plays regardless.
    if (bubble->moveFlg == 0) {
        Random& random = main.platform.random;
        // The tree's origin is converted to scene coordinates, the space the bubbles are placed
        // in.
        const Point from = globalToLocal(j_tree->localToGlobal({0, 0}));
        bubble->setX(from.x + random.nextInt(-kStartSpread, kStartSpread));
        bubble->setY(from.y + random.nextInt(-kStartSpread, kStartSpread));
        const Point& spot = awa_point[static_cast<size_t>(i)];
        bubble->_set(spot.x, spot.y, validKind(kind) ? kind : kGem);
    }
    main.soundMaster->playSE("baburu");
}

void GameScene::registerBubbles() {
    MyClickManager& clicks = *Main::getInstance()->myClickManager;
    for (int32_t i = 1; i <= awa_max; ++i) {
        PresentBaburu* bubble = awa_mc[static_cast<size_t>(i)];
        clicks.addEventListenerDown(bubble, [this, i](PointerEvent&) { tap_get_item(i); });
        clicks.addEventListenerOver(bubble, [this, i](PointerEvent&) { tap_get_item(i); });
        clicks.setDownMeido(bubble, 0);
        clicks.setKey(bubble, i);
    }
}

void GameScene::tap_get_item(int32_t slot) {
    Main& main = *Main::getInstance();
    PresentBaburu* bubble = awa_mc[static_cast<size_t>(slot)];
    // Press and pointer entry both lead here, so this check keeps a bubble with gotoFlg 1 from
    // paying out.
    if (bubble->gotoFlg == 1) return;
    const int32_t kind = bubble->item_no;
    _header->log_list->_create_baburu_log(kind);
    if (kind == kGem) {
        // With the starting values 1 and 5, a gem adds 5 to tapMoney.
        tapMoney += myTap_get * awa_set_gem;
        create_tap_log_gem(bubble->x(), bubble->y() - bubble->myHeightThree);
    } else if (kind == kAuto) {
        // Set, not added: another auto bubble restarts the time instead of extending it. Gold time
        // below works the same way.
        autoTap = awa_set_auto;
        main.soundMaster->playSE("birth");
    } else if (kind == kGold) {
        allUp = game::goldTimeMax;
        // Mirrors a closing frame to its opening counterpart, so the sky reopens from about where
        // it was: frame 20 becomes 14, while frame 5 stays 5.
        gold_haikei->gotoAndStop(kGoldOpen - std::abs(gold_haikei->currentFrame() - kGoldOpen));
        gold_haikei->setVisible(true);
        j_tree->gold_change();
        main.soundMaster->playSE("birth");
    }
    main.soundMaster->playSE("hajike");
    bubble->_tap();
}

void GameScene::stepBubbles() {
    for (int32_t i = 1; i <= awa_max; ++i) awa_mc[static_cast<size_t>(i)]->play_loop();
}

void GameScene::saveBubbles() {
    Value::IntList& status = record().list(rec::baburu_status);
    if (status.size() < game::bubbleSlots) status.resize(game::bubbleSlots, 0);
    for (int32_t i = 1; i <= awa_max; ++i) {
        const PresentBaburu* bubble = awa_mc[static_cast<size_t>(i)];
        // Only a bubble with moveFlg 1 is recorded; any other slot is saved as empty.
        status[static_cast<size_t>(i)] = bubble && bubble->moveFlg == 1 ? bubble->item_no : 0;
    }
}

void GameScene::hideBubbles() {
    for (int32_t i = 1; i <= awa_max; ++i)
        if (PresentBaburu* bubble = awa_mc[static_cast<size_t>(i)]) bubble->setVisible(false);
}

void GameScene::_gold_haikei_open() {
    if (gold_haikei->currentFrame() < kGoldOpen) gold_haikei->nextFrame();
}

void GameScene::_gold_haikei_close() {
    if (gold_haikei->currentFrame() < kGoldClosed) gold_haikei->nextFrame();
    // The end is decided by allUp, not by the frame: the sky waits on frame 31 if time remains.
    if (allUp > 0) return;
    gold_haikei->setVisible(false);
    j_tree->normal_change();
}

void GameScene::showGoldSky() {
    if (allUp <= 0) {
        gold_haikei->setVisible(false);
        return;
    }
    // Time nearly up: the sky is already closing, at the frame it would have reached.
    gold_haikei->setVisible(true);
    // With 10 ticks left this gives frame 21; with more than 15 the sky starts opening from frame
    // 2.
    gold_haikei->gotoAndStop(allUp <= kGoldClosing ? kGoldClosed - allUp : 2);
    j_tree->gold_change();
}

}  // namespace tnd
