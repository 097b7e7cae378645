/*
 * Checks the item list's rows, its item pictures and the unlock animation that changes a picture.
 * SetUp builds the rows once with _first_set; _set then refreshes a jewel's row from the save
 * record, while _my_item_bitmap and startUnlock act on one item, addressed by jewel j and item k.
 * play_loop advances all running unlocks together, and _tab_change cuts them short.
 */
#include "support/screen/ScreenFixture.h"

#include <algorithm>
#include <string>

#include "core/Record.h"
#include "engine/display/Bitmap.h"
#include "engine/display/MovieClip.h"
#include "engine/display/TextField.h"
#include "home/Kobetsu_pop.h"
#include "shell/BitmapDataMaster.h"
#include "shell/Main.h"

namespace tnd::test {
namespace {

// The item list alone: rows, pictures and the unlock animation.
class KobetsuPopTest : public ScreenFixture {
protected:
    void SetUp() override {
        list = create<Kobetsu_pop>("KobetsuPop");
        list->_first_set(5, 18);
    }
    int played(const std::string& sound) const {
        const auto& calls = audio.calls();
        return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&](const std::string& c) {
            return c.rfind("play " + sound, 0) == 0;
        }));
    }
    DisplayObjectContainer& holder(int32_t j, int32_t k) {
        return *dynamic_cast<DisplayObjectContainer*>(list->Vec_item_list[j][k]->getChildByName("set_bit"));
    }
    std::shared_ptr<BitmapData> shown(int32_t j, int32_t k) {
        return dynamic_cast<Bitmap*>(holder(j, k).getChildAt(0))->bitmapData();
    }
    // Pictures are compared by pointer, so the same number must give the same shared bitmap.
    std::shared_ptr<BitmapData> ki(int32_t n) { return main().bitmapDataMaster->kyoukaItemlBitmapdata(n); }
    MovieClip& unlock(int32_t j, int32_t k) {
        return *dynamic_cast<MovieClip*>(list->Vec_item_list[j][k]->getChildByName("_unlock"));
    }

    std::shared_ptr<Kobetsu_pop> list;
};

TEST_F(KobetsuPopTest, ARebuildKeepsEachItemsOnePictureNode) {
    EXPECT_EQ(list->x(), 0);
    EXPECT_EQ(list->y(), Kobetsu_pop::set_posY);
    list->_set(3);
    EXPECT_FALSE(list->Vec_icon[3]->visible());
    list->_my_item_bitmap(3, 1, 2);
    Record saved = saveData();
    // Nineteen entries make the index 18 valid, since jewels are numbered from 1.
    saved.list(rec::kaihouFlg).resize(19, 0);
    saved.list(rec::lv).resize(19, 1);
    // Written through saved and never handed back, so this relies on saved sharing its data with
    // the record that _set reads.
    saved.list(rec::kaihouFlg)[3] = 1;
    saved.list(rec::lv)[3] = 27;
    list->_set(3);
    list->_first_set(5, 18);  // a second call only parks the panel
    EXPECT_TRUE(list->Vec_icon[3]->visible());
    // The picture set before the refresh must survive it, and no second node may be stacked on
    // top.
    EXPECT_EQ(holder(3, 1).numChildren(), 1);
    EXPECT_EQ(shown(3, 1), ki(2));
    auto* lv = dynamic_cast<TextField*>(list->Vec_icon[3]->getChildByName("_lv_text"));
    EXPECT_EQ(lv->text(), "Lv 27");
    list->_lv_set(3, 0);
    EXPECT_EQ(lv->text(), "");
}

// The picture switches after frame 8 with one "unlock" sound; the item
// rests at frame 24; leaving the tab ends a running unlock at once.
TEST_F(KobetsuPopTest, AnUnlockSwitchesThePictureOnceWithOneSound) {
    // Two unlocks run side by side, so one sound for each makes 2.
    for (int32_t j : {1, 2}) {
        list->_my_item_bitmap(j, 2, 1);
        list->startUnlock(j, 2);
    }
    for (int tick = 1; tick <= 8; ++tick) {
        list->play_loop();
        // Item k ends with picture k + 1: item 2 goes from 1 to 3 on the eighth tick, item 3 below
        // ends with 4.
        EXPECT_EQ(shown(1, 2), tick < 8 ? ki(1) : ki(3)) << tick;
    }
    EXPECT_EQ(played("UnLockSound"), 2);
    // Called while both unlocks are still short of frame 24; they must go idle and hidden without
    // another sound.
    list->_tab_change();
    EXPECT_EQ(list->kyouka_flg, 0);
    EXPECT_EQ(list->kaihouFlg[1][2], Kobetsu_pop::kIdle);
    EXPECT_FALSE(unlock(1, 2).visible());
    EXPECT_EQ(played("UnLockSound"), 2);

    list->_my_item_bitmap(1, 3, 1);
    list->startUnlock(1, 3);
    // Thirty ticks run past the end at 24, so a repeated sound or a clip that keeps moving would
    // be noticed.
    for (int tick = 1; tick <= 30; ++tick) list->play_loop();
    EXPECT_EQ(played("UnLockSound"), 3);
    EXPECT_EQ(shown(1, 3), ki(4));
    EXPECT_EQ(unlock(1, 3).currentFrame(), Kobetsu_pop::anim_end);
    EXPECT_FALSE(unlock(1, 3).visible());
    EXPECT_EQ(list->kaihouFlg[1][3], Kobetsu_pop::kIdle);
    EXPECT_EQ(list->kyouka_flg, 0);
}

}  // namespace
}  // namespace tnd::test
