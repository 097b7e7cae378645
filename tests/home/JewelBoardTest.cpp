/*
 * Checks what one jewel panel shows and saves for a given level and lock state, and the
 * tick-by-tick timing of its level-up and shine animations. The helper panel() prepares the save
 * record, gauge and lock flag before _set fills the panel; the tests then call lvUpJewel, kaihou,
 * data_reset or play_loop and read the fields and child clips. Expected amounts are calculated
 * from Pro's values and passed through KUtil's formatting, so most checks follow the economy data
 * instead of fixed numbers.
 */
#include "support/screen/ScreenFixture.h"

#include <limits>

#include "core/RecordKeys.h"
#include "economy/KUtil.h"
#include "economy/Pro.h"
#include "engine/art/ArtParts.h"
#include "engine/display/Bitmap.h"
#include "engine/display/TextField.h"
#include "engine/render/PictureLibrary.h"
#include "home/Gauge.h"
#include "home/JewelBoard.h"
#include "save/MyFileObject.h"
#include "shell/BitmapDataMaster.h"

namespace tnd::test {
namespace {

// One jewel panel on a bare root with the game's art, set up the way the
// game scene does it: the gauge first, then kaihouFlg, then _set.
class JewelBoardTest : public ScreenFixture {
protected:
    // The level goes into the save record as well as into _set, so both agree before a test levels
    // the jewel up. For kaihouFlg, 1 means unlocked and 2 locked.
    std::shared_ptr<JewelBoard> panel(int32_t no, int32_t lv, bool unlocked = true) {
        setLevel(no, lv);
        std::shared_ptr<JewelBoard> board = create<JewelBoard>("JewelBoard");
        board->gauge->_set(no, 0, 0);
        board->kaihouFlg = unlocked ? 1 : 2;
        board->_set(no, lv, 0);
        return board;
    }
    // The jewel number is the list index itself, without a shift.
    void setLevel(int32_t no, int32_t lv) { saveData().list(rec::lv).at(static_cast<size_t>(no)) = lv; }
    static std::string text(const JewelBoard& board, const char* path) {
        return requirePart<TextField>(board, path)->text();
    }
    // The picture code put into a holder (its topmost child).
    static std::shared_ptr<BitmapData> shown(const DisplayObjectContainer& holder) {
        // The last index is the topmost child, so the holder needs at least one. A child that is
        // not a Bitmap gives null, which fails the comparison with the expected picture.
        auto* bitmap = dynamic_cast<Bitmap*>(holder.getChildAt(holder.numChildren() - 1));
        return bitmap ? bitmap->bitmapData() : nullptr;
    }
    // numberFormat splits an amount into digits at index 1 and the unit letter at index 2,
    // matching the panel's separate text fields.
    static std::string digits(double value) { return KUtil::numberFormat(value)[1]; }
    static std::string unit(double value) { return KUtil::numberFormat(value)[2]; }
};

TEST_F(JewelBoardTest, AnUnlockedPanelShowsLevelRankCostProductionAndGain) {
    std::shared_ptr<JewelBoard> board = panel(2, 25);
    const Pro& pro = *main().pro;
    // houseki_nextExp is in thousandths: a value of 1100 would multiply the cost by 1.1 per level.
    // The price is rounded up only after the power for level 25 is applied.
    const double cost = std::ceil(pro.houseki_open(2) * std::pow(pro.houseki_nextExp(2) * 0.001, 25));
    EXPECT_DOUBLE_EQ(board->openPoint, pro.houseki_open(2));
    EXPECT_DOUBLE_EQ(board->nowExp, cost);
    EXPECT_DOUBLE_EQ(board->nowPoint, pro.houseki_point(2) * 25);
    // Ranks start at 1 and rise every 20 levels: 25 / 20 gives 1, plus 1 is rank 2.
    EXPECT_EQ(board->now_rank, 2);

    EXPECT_TRUE(board->jewel->visible());
    EXPECT_FALSE(board->shadow->visible());
    EXPECT_EQ(board->lvup->currentFrame(), 1);
    EXPECT_EQ(text(*board, "lvup.label"), "레벨업");
    EXPECT_EQ(board->_lv->text(), "25");
    EXPECT_EQ(board->rank->text(), "2");
    EXPECT_EQ(board->_exp_point->text(), digits(cost));
    EXPECT_EQ(board->_exp_point_tani->text(), unit(cost));
    EXPECT_EQ(board->_get_point->text(), digits(pro.houseki_point(2) * 25));
    // Production is linear in the level, so the gain from one more level is the production of a
    // single level.
    EXPECT_EQ(board->plusText->text(), "+" + digits(pro.houseki_point(2)));
    EXPECT_EQ(board->plusText_tani->text(), unit(pro.houseki_point(2)));
    EXPECT_TRUE(board->miniGauge->visible());
    // The small gauge counts levels inside the rank: 25 mod 20 is 5.
    EXPECT_EQ(shown(*board->miniGauge), main().bitmapDataMaster->mini_gauge_mask(5));
    EXPECT_TRUE(board->gauge->timer->visible());
    EXPECT_TRUE(board->gauge->_in1->visible());
    // The turning jewel shows, the shining one waits.
    EXPECT_TRUE(requirePart<MovieClip>(*board->jewel, "spin")->visible());
    EXPECT_FALSE(requirePart<MovieClip>(*board->jewel, "light")->visible());
}

TEST_F(JewelBoardTest, ALockedPanelShowsTheSilhouetteAndTheUnlockCostOnly) {
    std::shared_ptr<JewelBoard> board = panel(3, 1, false);
    // A locked panel asks for the plain opening price, without the growth per level.
    const double open = main().pro->houseki_open(3);
    EXPECT_FALSE(board->jewel->visible());
    EXPECT_TRUE(board->shadow->visible());
    EXPECT_EQ(shown(*requirePart<DisplayObjectContainer>(*board, "shadow.kakushi.houseki_kakushi")),
              main().platform.pictures.get("kakushi3"));
    EXPECT_EQ(board->lvup->currentFrame(), 2);
    EXPECT_EQ(text(*board, "lvup.label"), "해금");
    EXPECT_EQ(board->_exp_point->text(), digits(open));
    EXPECT_EQ(board->_exp_point_tani->text(), unit(open));
    EXPECT_EQ(board->plusText->text(), "");
    EXPECT_EQ(board->plusText_tani->text(), "");
    EXPECT_EQ(board->_lv->text(), "");
    EXPECT_EQ(board->rank->text(), "");
    EXPECT_FALSE(board->_get_point->visible());
    // The hidden production field is still filled with a zero amount, so it must hold no old
    // number when it is shown later.
    EXPECT_EQ(board->_get_point->text(), "+ 0");
    EXPECT_EQ(board->_get_point_tani->text(), "A");
    EXPECT_FALSE(board->miniGauge->visible());
    EXPECT_FALSE(board->gauge->timer->visible());
    EXPECT_FALSE(board->gauge->_in1->visible());
}

TEST_F(JewelBoardTest, UnlockingAppliesTheUnlockedLook) {
    std::shared_ptr<JewelBoard> board = panel(1, 1, false);
    // Set beforehand so that the reset to 0 by kaihou() can be seen.
    board->click_check = 1;
    // This call alone has to switch the whole look; _set is not run again.
    board->kaihou();
    EXPECT_EQ(board->kaihouFlg, 1);
    EXPECT_EQ(board->click_check, 0);
    EXPECT_TRUE(board->jewel->visible());
    EXPECT_FALSE(board->shadow->visible());
    EXPECT_EQ(board->lvup->currentFrame(), 1);
    EXPECT_EQ(board->_lv->text(), "1");
    EXPECT_EQ(board->rank->text(), "1");
    EXPECT_TRUE(board->_get_point->visible());
    EXPECT_TRUE(board->gauge->timer->visible());
    EXPECT_TRUE(board->gauge->_in1->visible());
}

TEST_F(JewelBoardTest, ALevelUpSavesTheLevelAndReachesANewRankEveryTwentyLevels) {
    std::shared_ptr<JewelBoard> board = panel(1, 19);
    // Kept before the level-up, because reaching a new rank halves the cycle time.
    const double cycle = board->gauge->max_byousu;
    // The result tells whether a new rank was reached: true for 19 to 20, false for 20 to 21
    // below.
    EXPECT_TRUE(board->lvUpJewel());
    EXPECT_EQ(board->now_lv, 20);
    EXPECT_EQ(board->now_rank, 2);
    EXPECT_EQ(board->rank->text(), "2");
    EXPECT_EQ(board->_lv->text(), "20");
    EXPECT_DOUBLE_EQ(board->gauge->max_byousu, cycle / 2);
    // Level 20 begins a new rank, so the small gauge is back at step 0, and 21 moves it to step 1.
    EXPECT_EQ(shown(*board->miniGauge), main().bitmapDataMaster->mini_gauge_mask(0));
    EXPECT_DOUBLE_EQ(board->nowPoint, main().pro->houseki_point(1) * 20);
    // The level reached storage with the level-up.
    std::shared_ptr<MyFileObject> stored = MyFileObject::openReadOnly("tnd", storage(), keyValueStores);
    EXPECT_EQ(RecordView(stored->data).at(rec::lv, 1), 20);

    EXPECT_FALSE(board->lvUpJewel());
    EXPECT_EQ(board->now_rank, 2);
    EXPECT_EQ(shown(*board->miniGauge), main().bitmapDataMaster->mini_gauge_mask(1));
}

TEST_F(JewelBoardTest, TheTopLevelShowsMaxAndCanNeverBePaid) {
    std::shared_ptr<JewelBoard> board = panel(4, 999);
    board->lvUpJewel();
    // One panel reaches 1000 by a level-up and the other starts there; both ways must end in the
    // same look.
    std::shared_ptr<JewelBoard> loaded = panel(5, 1000);
    for (JewelBoard* b : {board.get(), loaded.get()}) {
        EXPECT_EQ(b->lvup->currentFrame(), 3);
        EXPECT_EQ(text(*b, "lvup.label"), "MAX");
        for (TextField* t : {b->_exp_point, b->_exp_point_tani, b->plusText, b->plusText_tani})
            EXPECT_EQ(t->text(), "");
        EXPECT_EQ(b->_lv->text(), "1000");
        // 1000 / 20 + 1 is 51.
        EXPECT_EQ(b->rank->text(), "51");
        EXPECT_FALSE(b->miniGauge->visible());
        // The largest finite double stands in for a price, keeping the next level out of reach of
        // ordinary balances.
        EXPECT_EQ(b->nowExp, std::numeric_limits<double>::max());
    }
    // Refreshing the numbers keeps the top-level look.
    loaded->data_reset();
    EXPECT_EQ(loaded->_exp_point->text(), "");
    EXPECT_EQ(loaded->nowExp, std::numeric_limits<double>::max());
    // A level-up at the top level changes nothing.
    EXPECT_FALSE(loaded->lvUpJewel());
    EXPECT_EQ(loaded->now_lv, 1000);
}

TEST_F(JewelBoardTest, APanelNotSetUpNeverLevelsUp) {
    std::shared_ptr<JewelBoard> board = create<JewelBoard>("JewelBoard");
    // A copy, not a reference, so that a write to the level list would show up as a difference.
    const Value::IntList before = saveData().list(rec::lv);
    EXPECT_FALSE(board->lvUpJewel());
    EXPECT_EQ(saveData().list(rec::lv), before);
}

TEST_F(JewelBoardTest, AJewelFasterThanOneCycleASecondShowsItsProductionPerSecond) {
    // Changed before the panel is built, so that its setup sees the short cycle. At 800
    // milliseconds there are 1000 / 800 = 1.25 cycles a second, the factor in the expected amounts
    // below.
    main().pro->jewel_init_byousu[6] = 800;
    std::shared_ptr<JewelBoard> board = panel(6, 10);
    const double perCycle = main().pro->houseki_point(6);
    // Frame 2 is the gauge's look for cycles shorter than a second.
    EXPECT_EQ(board->gauge->currentFrame(), 2);
    EXPECT_DOUBLE_EQ(board->nowPoint, perCycle * 10 * 1.25);
    EXPECT_EQ(board->_get_point->text(), digits(perCycle * 10 * 1.25));
    EXPECT_EQ(board->plusText->text(), "+" + digits(perCycle * 1.25));
}

TEST_F(JewelBoardTest, AnItemPurchaseRefreshesProductionAndGain) {
    std::shared_ptr<JewelBoard> board = panel(1, 7);
    main().pro->all_bairitsu = 60;
    board->data_reset();
    const double perCycle = main().pro->houseki_point(1);
    EXPECT_EQ(board->_get_point->text(), digits(perCycle * 7 * 60));
    EXPECT_EQ(board->plusText->text(), "+" + digits(perCycle * 60));
    // The item multiplier is applied to the shown texts but not to nowPoint: at level 7 the text
    // shows 420 times the base production while nowPoint stays at 7 times. The per-second factor,
    // in contrast, is part of nowPoint.
    EXPECT_DOUBLE_EQ(board->nowPoint, perCycle * 7);
}

TEST_F(JewelBoardTest, TheLevelUpAnimationRunsItsFramesThenHidesTheEffects) {
    std::shared_ptr<JewelBoard> board = panel(8, 3);
    for (MovieClip* effect : {board->lvup_effect1, board->lvup_effect2, board->lvup_effect3})
        EXPECT_FALSE(effect->visible());
    board->lvUpJewel();
    EXPECT_EQ(board->LvAnimOn, 1);
    // The frame of this clip selects the jewel, here number 8.
    EXPECT_EQ(requirePart<MovieClip>(*board->jewel, "_lvup")->currentFrame(), 8);
    EXPECT_EQ(board->lvup_effect3->currentFrame(), 2);
    EXPECT_FALSE(board->lvup_effect3->visible()) << "the production flash rests hidden on frame 2";
    board->play_loop();
    EXPECT_TRUE(board->lvup_effect3->visible()) << "and shows itself on frame 3";
    EXPECT_TRUE(stage().touchPoint(*board->lvup)) << "the flashes over the button take no presses";
    // Twelve more ticks make 13 since the level-up, and a clip that started on frame 2 then stands
    // on 15.
    for (int tick = 1; tick < 13; ++tick) board->play_loop();
    EXPECT_EQ(board->lvup_effect3->currentFrame(), 15);
    EXPECT_TRUE(board->lvup_effect3->visible());
    board->play_loop();
    EXPECT_FALSE(board->lvup_effect3->visible()) << "it hides itself on frame 16";
    // Ten more ticks bring the total to 24: the timelines stand on their last frames, yet LvAnimOn
    // is still 1. The clean-up takes a tick of its own, the 25th.
    for (int tick = 14; tick < 24; ++tick) board->play_loop();
    EXPECT_EQ(board->lvup_effect1->currentFrame(), JewelBoard::kEffectEnd);
    EXPECT_EQ(board->lvup_effect2->currentFrame(), JewelBoard::kEffectEnd);
    EXPECT_EQ(board->lvup_effect3->currentFrame(), JewelBoard::kRankEffectEnd);
    EXPECT_EQ(board->jewel->currentFrame(), JewelBoard::kJewelAnimEnd);
    EXPECT_EQ(board->LvAnimOn, 1);
    board->play_loop();
    EXPECT_EQ(board->LvAnimOn, 0);
    EXPECT_EQ(board->jewel->currentFrame(), 1);
    EXPECT_EQ(board->lvup_effect1->currentFrame(), 1);
    // The production flash rests on frame 2, unlike the other two effects, which return to 1.
    EXPECT_EQ(board->lvup_effect3->currentFrame(), 2);
    for (MovieClip* effect : {board->lvup_effect1, board->lvup_effect2, board->lvup_effect3})
        EXPECT_FALSE(effect->visible());
}

TEST_F(JewelBoardTest, TheJewelShinesAfterItsIntervalForTenFrames) {
    std::shared_ptr<JewelBoard> board = panel(5, 2);
    // The interval may fall anywhere from 111 to 126 ticks, so the loop below uses kira_max
    // instead of a fixed count.
    EXPECT_GE(board->kira_max, 96 + 5 * 3);
    EXPECT_LE(board->kira_max, 96 + 5 * 6);
    auto* spin = requirePart<MovieClip>(*board->jewel, "spin");
    auto* light = requirePart<MovieClip>(*board->jewel, "light");
    // After exactly kira_max ticks the shine has not begun; the next tick starts it.
    for (int tick = 0; tick < board->kira_max; ++tick) board->play_loop();
    EXPECT_EQ(board->kiraFlg, 0);
    board->play_loop();
    EXPECT_EQ(board->kiraFlg, 1);
    EXPECT_FALSE(spin->visible());
    EXPECT_TRUE(light->visible());
    // The light starts on frame 1, so it needs one tick fewer than kShineEnd to reach its last
    // frame, and another tick to end.
    for (int tick = 0; tick < JewelBoard::kShineEnd - 1; ++tick) board->play_loop();
    EXPECT_EQ(board->kiraFlg, 1);
    EXPECT_EQ(light->currentFrame(), JewelBoard::kShineEnd);
    board->play_loop();
    EXPECT_EQ(board->kiraFlg, 0);
    // The counter restarts with the end of the shine, so the next wait has its full length.
    EXPECT_EQ(board->kira_cnt, 0);
    EXPECT_TRUE(spin->visible());
    EXPECT_FALSE(light->visible());
    EXPECT_EQ(light->currentFrame(), 1);
}

}  // namespace
}  // namespace tnd::test
