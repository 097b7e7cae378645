/*
 * Looks up the item rows in the list's art, fills each row from the save record and steps the
 * unlock animations tick by tick. _first_set has to run first: until it has sized the tables rows_
 * is 0, and the range checks turn the row methods into no-ops. A running unlock lives in two
 * places, its own slot of kaihouFlg and the shared kyouka_flg, which tells play_loop whether
 * stepping is needed. It finishes frame by frame in play_loop or at once in _tab_change, and both
 * paths change the button through switchPicture.
 */
#include "home/Kobetsu_pop.h"

#include <string>

#include "core/GameConstants.h"
#include "core/Record.h"
#include "engine/art/ArtParts.h"
#include "engine/display/Bitmap.h"
#include "engine/display/MovieClip.h"
#include "engine/display/TextField.h"
#include "home/CentrePicture.h"
#include "engine/render/PictureLibrary.h"
#include "shell/BitmapDataMaster.h"
#include "shell/Main.h"
#include "sound/SoundMaster.h"

namespace tnd {

// The lookup runs once, until _delete sets rows_ back to 0; other calls just park the panel again
// and ignore their arguments. It needs _container, which onArtReady finds.
void Kobetsu_pop::_first_set(int32_t columns, int32_t rows) {
    setX(0);
    setY(set_posY);
    if (rows_ != 0) return;
    Main& main = *Main::getInstance();
    columns_ = columns;
    rows_ = rows;
    // One slot more than the count lets row and item numbers index the tables directly, with slot
    // 0 left unused: 18 rows of 5 items give 19 rows of 6 slots.
    const size_t rowSlots = static_cast<size_t>(rows) + 1;
    const size_t columnSlots = static_cast<size_t>(columns) + 1;
    Vec_item_list.assign(rowSlots, std::vector<MovieClip*>(columnSlots, nullptr));
    Vec_icon.assign(rowSlots, nullptr);
    kaihouFlg.assign(rowSlots, std::vector<int32_t>(columnSlots, kIdle));
    rowList_.assign(rowSlots, Row{});
    // The pictures of every item stand in the same place of their holder:
    // centred for the size of the item pictures.
    const std::shared_ptr<BitmapData> size = main.bitmapDataMaster->kyoukaItemlBitmapdata(1);
    for (int32_t j = 1; j <= rows; ++j) {
        Row& r = row(j);
        r.group = requirePart<DisplayObjectContainer>(*_container, "_matome" + std::to_string(j));
        MovieClip* icon = requirePart<MovieClip>(*r.group, "_in");
        Vec_icon[static_cast<size_t>(j)] = icon;
        r.houseki = requirePart<MovieClip>(*icon, "houseki");
        r.jewel = requirePart<MovieClip>(*r.houseki, "_in1");
        r.lv = requirePart<TextField>(*icon, "_lv_text");
        r.kakushi = requirePart<MovieClip>(*r.group, "kakushi");
        r.gauge = std::make_shared<Bitmap>();
        requirePart<DisplayObjectContainer>(*icon, "miniGauge")->addChild(r.gauge);
        r.silhouette = std::make_shared<Bitmap>();
        requirePart<DisplayObjectContainer>(*r.kakushi, "houseki_kakushi")->addChild(r.silhouette);
        r.pictures.assign(columnSlots, nullptr);
        r.unlock.assign(columnSlots, nullptr);
        for (int32_t k = 1; k <= columns; ++k) {
            MovieClip* item = requirePart<MovieClip>(*r.group, "item" + std::to_string(k));
            Vec_item_list[static_cast<size_t>(j)][static_cast<size_t>(k)] = item;
            DisplayObjectContainer* holder = requirePart<DisplayObjectContainer>(*item, "set_bit");
            centreFor(*holder, *size);
            auto picture = std::make_shared<Bitmap>();
            holder->addChild(picture);
            r.pictures[static_cast<size_t>(k)] = picture;
            r.unlock[static_cast<size_t>(k)] = requirePart<MovieClip>(*item, "_unlock");
            // The marker and the unlock are pictures over the item, not buttons.
            for (const char* part : {"_unlock", "buy_can"}) {
                DisplayObject& over = findPart(*item, part);
                over.setMouseEnabled(false);
                if (auto* clip = dynamic_cast<DisplayObjectContainer*>(&over)) clip->setMouseChildren(false);
            }
        }
    }
}

void Kobetsu_pop::_set(int32_t j) {
    if (j < 1 || j > rows_) return;
    Main& main = *Main::getInstance();
    const Record saved = main.saveData();
    Row& r = row(j);
    const size_t slot = static_cast<size_t>(j);
    // The row passes presses to its items; the icon is hit as a whole; the cover takes none.
    r.group->setMouseEnabled(false);
    Vec_icon[slot]->setMouseChildren(false);
    r.kakushi->setMouseEnabled(false);
    r.kakushi->setMouseChildren(false);
    r.houseki->gotoAndStop(1);
    r.jewel->gotoAndStop(j);
    // Each branch sets the visibility of both the icon and the cover, so the same row can be built
    // again after its jewel is discovered without keeping the old cover.
    if (saved.at(rec::kaihouFlg, slot) != 0) {
        r.kakushi->setVisible(false);
        Vec_icon[slot]->setVisible(true);
        _lv_set(j, saved.at(rec::lv, slot, 1));
    } else {
        Vec_icon[slot]->setVisible(false);
        r.silhouette->setBitmapData(main.platform.pictures.get("kakushi" + std::to_string(j)));
        centre(*r.silhouette);
        r.kakushi->setVisible(true);
        _lv_set(j, 0);
    }
    for (int32_t k = 1; k <= columns_; ++k) {
        MovieClip* unlock = r.unlock[static_cast<size_t>(k)];
        unlock->gotoAndStop(1);
        unlock->setVisible(false);
    }
}

void Kobetsu_pop::_lv_set(int32_t j, int32_t lv) {
    if (j < 1 || j > rows_) return;
    Row& r = row(j);
    r.lv->setText(lv > 0 ? "Lv " + std::to_string(lv) : "");
    // The gauge shows progress within the current rank, so the level is taken modulo rank_up; a
    // level that is an exact multiple gives 0, the same gauge as no level at all.
    r.gauge->setBitmapData(Main::getInstance()->bitmapDataMaster->mini_gauge_mask(lv > 0 ? lv % game::rank_up : 0));
    centre(*r.gauge);
}

void Kobetsu_pop::_my_item_bitmap(int32_t j, int32_t k, int32_t n) {
    if (j < 1 || j > rows_ || k < 1 || k > columns_) return;
    row(j).pictures[static_cast<size_t>(k)]->setBitmapData(Main::getInstance()->bitmapDataMaster->kyoukaItemlBitmapdata(n));
}

void Kobetsu_pop::startUnlock(int32_t j, int32_t k) {
    if (j < 1 || j > rows_ || k < 1 || k > columns_) return;
    MovieClip* unlock = row(j).unlock[static_cast<size_t>(k)];
    unlock->gotoAndStop(1);
    unlock->setVisible(true);
    // Both flags are needed: the slot picks the item to step, and without kyouka_flg play_loop
    // returns before it looks at the slots. Starting an item that is already running takes it back
    // to frame 1.
    kaihouFlg[static_cast<size_t>(j)][static_cast<size_t>(k)] = kUnlocking;
    kyouka_flg = 1;
}

void Kobetsu_pop::play_loop() {
    ListPanel::play_loop();
    if (kyouka_flg != 1) return;
    // The unlockStep call stands left of the || below so that it runs for each unlocking item;
    // with running first, short-circuiting would freeze the others as soon as one was still going.
    bool running = false;
    for (int32_t j = 1; j <= rows_; ++j)
        for (int32_t k = 1; k <= columns_; ++k)
            if (kaihouFlg[static_cast<size_t>(j)][static_cast<size_t>(k)] == kUnlocking)
                running = unlockStep(row(j), j, k) || running;
    if (!running) kyouka_flg = 0;
}

// From frame 1, the 8th tick reaches frame 9, the first past anim_max, and the picture switches
// there. The 23rd tick reaches frame 24, where the clip is hidden and the item goes idle. The
// switch is requested again on the frames between, which switchPicture ignores.
bool Kobetsu_pop::unlockStep(Row& r, int32_t j, int32_t k) {
    MovieClip* unlock = r.unlock[static_cast<size_t>(k)];
    if (unlock->currentFrame() < anim_end) unlock->nextFrame();
    if (unlock->currentFrame() > anim_max) switchPicture(j, k);
    if (unlock->currentFrame() < anim_end) return true;
    unlock->setVisible(false);
    kaihouFlg[static_cast<size_t>(j)][static_cast<size_t>(k)] = kIdle;
    return false;
}

void Kobetsu_pop::switchPicture(int32_t j, int32_t k) {
    // Frame 2 of the button marks the switch done, so the sound plays once.
    MovieClip* item = Vec_item_list[static_cast<size_t>(j)][static_cast<size_t>(k)];
    if (item->currentFrame() != 1) return;
    item->gotoAndStop(2);
    // Item k starts out on some other picture and ends on picture k + 1, so item 1 gets picture 2
    // and item 5 gets picture 6.
    _my_item_bitmap(j, k, k + 1);
    Main::getInstance()->soundMaster->playSE("unlock");
}

void Kobetsu_pop::_tab_change() {
    for (int32_t j = 1; j <= rows_; ++j) {
        for (int32_t k = 1; k <= columns_; ++k) {
            int32_t& state = kaihouFlg[static_cast<size_t>(j)][static_cast<size_t>(k)];
            if (state != kUnlocking) continue;
            MovieClip* unlock = row(j).unlock[static_cast<size_t>(k)];
            unlock->gotoAndStop(anim_end);
            unlock->setVisible(false);
            // An unlock cut short before frame 9 gets its picture and sound here; one already past
            // it has its button on frame 2, so the call does nothing.
            switchPicture(j, k);
            state = kIdle;
        }
    }
    kyouka_flg = 0;
}

// The markers are stopped while the item pointers are still at hand, before the tables are
// cleared. Zeroing rows_ afterwards makes the range checks reject calls for any row and lets
// _first_set build the tables anew.
void Kobetsu_pop::_delete() {
    for (int32_t j = 1; j <= rows_; ++j)
        for (int32_t k = 1; k <= columns_; ++k)
            if (MovieClip* item = Vec_item_list[static_cast<size_t>(j)][static_cast<size_t>(k)])
                if (auto* marker = dynamic_cast<MovieClip*>(item->getChildByName("buy_can"))) marker->stop();
    ListPanel::_delete();
    Vec_item_list.clear();
    Vec_icon.clear();
    kaihouFlg.clear();
    rowList_.clear();
    rows_ = 0;
    columns_ = 0;
}

}  // namespace tnd
