#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "home/ListPanel.h"

namespace tnd {

class Bitmap;
class DisplayObjectContainer;
class MovieClip;
class TextField;

// The item list of the home screen's second tab: one row per jewel
// (`_matome1`..`_matome18` in the scroll container) with the jewel's icon
// `_in` (or, while the jewel is undiscovered, its cover `kakushi`) and the
// five item buttons `item1`..`item5`. Each item shows one of the item
// pictures KI1..KI12 in its holder `set_bit`, plays its unlock `_unlock`
// (24 frames) when its predecessor is bought, and carries a can-buy marker
// `buy_can`. Construction, scroll view and slide are the list panel's; the
// game scene attaches the handlers and decides which picture each item shows.
class Kobetsu_pop : public ListPanel {
public:
    static constexpr int32_t anim_end = 24;  // last frame of an unlock
    static constexpr int32_t anim_max = 8;   // the picture switches after this frame

    // Item states.
    static constexpr int32_t kIdle = 0;
    static constexpr int32_t kUnlocking = 1;
    static constexpr int32_t kDone = 2;

    // Parks the panel (x 0, y 750); the first call finds the rows and makes
    // each item's picture node, once for the panel's life.
    void _first_set(int32_t columns, int32_t rows);
    // (Re)builds row j from the save record: icon or cover, level, gauge, unlock clips.
    void _set(int32_t j);
    // Level text and rank gauge of row j; a level of 0 or less shows neither.
    void _lv_set(int32_t j, int32_t lv);
    // Shows item picture n (KI n) on item k of row j.
    void _my_item_bitmap(int32_t j, int32_t k, int32_t n);
    // Starts item k's unlock (state 1; kyouka_flg 1).
    void startUnlock(int32_t j, int32_t k);
    // One tick: the scroll view, then the running unlocks.
    void play_loop();
    // Ends every running unlock at once (the player leaves the tab).
    void _tab_change();
    void _delete();

    int32_t rowCount() const { return rows_; }
    int32_t columnCount() const { return columns_; }

    // Slots [1..18][1..5]: the item buttons, the row icons, the item states.
    std::vector<std::vector<MovieClip*>> Vec_item_list;
    std::vector<MovieClip*> Vec_icon;
    std::vector<std::vector<int32_t>> kaihouFlg;
    int32_t kyouka_flg = 0;

private:
    struct Row {
        DisplayObjectContainer* group = nullptr;
        MovieClip* houseki = nullptr;
        MovieClip* jewel = nullptr;
        TextField* lv = nullptr;
        MovieClip* kakushi = nullptr;
        std::shared_ptr<Bitmap> gauge;
        std::shared_ptr<Bitmap> silhouette;
        std::vector<std::shared_ptr<Bitmap>> pictures;  // slots 1..columns
        std::vector<MovieClip*> unlock;                 // slots 1..columns
    };
    // One tick of item k of row j's unlock; true while it still runs.
    bool unlockStep(Row& row, int32_t j, int32_t k);
    void switchPicture(int32_t j, int32_t k);
    Row& row(int32_t j) { return rowList_[static_cast<size_t>(j)]; }

    std::vector<Row> rowList_;
    int32_t columns_ = 0;
    int32_t rows_ = 0;
};

}  // namespace tnd
