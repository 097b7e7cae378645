#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "ScenarioGame.h"
#include "core/GameConstants.h"
#include "core/Record.h"
#include "economy/GetPoint.h"
#include "economy/Pro.h"
#include "engine/display/Bitmap.h"
#include "engine/display/MovieClip.h"
#include "engine/display/TextField.h"
#include "home/GameScene.h"
#include "home/Header.h"
#include "home/Item_buy.h"
#include "home/JewelBoard.h"
#include "home/Kobetsu_kaenai.h"
#include "home/Kobetsu_kanryo.h"
#include "home/Kobetsu_pop.h"
#include "home/LogData.h"
#include "home/LogList.h"
#include "save/MyFileObject.h"
#include "shell/BitmapDataMaster.h"
#include "shell/Main.h"
#include "shell/SceneController.h"

namespace tnd {
namespace {

// The item tab played as a player would: jewel 1 discovered, the tab
// switched, items pressed and the popups answered by their buttons.
class ItemScenario : public ::testing::Test {
protected:
    void SetUp() override {
        game = std::make_unique<ScenarioGame>(server, folder.path());
        toScene();
        saved().list(rec::kaihouFlg)[1] = 1;
        saved().set(rec::tutorial_flg, 1);
        game->main().so->flush();
        restart();
    }
    void toScene() {
        ASSERT_GE(game->ticksUntilStarted("GameScene"), 0);
        game->ticks(8);
    }
    void restart() {
        game.reset();
        game = std::make_unique<ScenarioGame>(server, folder.path());
        toScene();
    }
    GameScene& scene() { return *dynamic_cast<GameScene*>(game->main().sceneController->getStartScene()); }
    Record saved() { return game->main().saveData(); }
    double price(int32_t k) const { return game->main().pro->item_kakaku[1][static_cast<size_t>(k)]; }
    std::string item(int32_t k) const { return "_matome1/item" + std::to_string(k); }
    MovieClip& marker(int32_t k) {
        return *dynamic_cast<MovieClip*>(scene().kyouka_scroller->Vec_item_list[1][static_cast<size_t>(k)]->getChildByName("buy_can"));
    }
    // The picture item k of jewel 1 shows, as its KI number (0: another).
    int32_t pictureOf(int32_t k) {
        MovieClip* button = scene().kyouka_scroller->Vec_item_list[1][static_cast<size_t>(k)];
        auto* holder = dynamic_cast<DisplayObjectContainer*>(button->getChildByName("set_bit"));
        auto* picture = dynamic_cast<Bitmap*>(holder->getChildAt(0));
        for (int32_t n = 1; n <= 12; ++n)
            if (picture->bitmapData() == game->main().bitmapDataMaster->kyoukaItemlBitmapdata(n)) return n;
        return 0;
    }
    void toItemTab() {
        ASSERT_TRUE(game->tap("stat_change"));
        game->ticks(60);
        ASSERT_EQ(scene().gameStat, 2);
    }
    // Opens the confirmation of item k and waits until its buttons answer.
    void openConfirmation(int32_t k) {
        ASSERT_TRUE(game->tap(item(k)));
        ASSERT_EQ(scene().kyouka_buy_pop->state(), Item_buy::kOpening);
        game->ticks(34);
        ASSERT_EQ(scene().kyouka_buy_pop->state(), Item_buy::kWaiting);
    }
    // Closes the result popup with its OK and lets the blur fade.
    void closeResult() {
        game->ticks(120);
        ASSERT_TRUE(game->tap("kyouka_kanryou_pop/toOk"));
        game->ticks(1);
        EXPECT_TRUE(scene().kyouka_kanryou_pop->closed());
        game->ticks(12);
        EXPECT_EQ(scene().bokashi_flg, 0);
    }
    // Buys item k with plenty of points, all the way through the result.
    void buy(int32_t k) {
        scene().setShoji_point(price(k) * 2);
        openConfirmation(k);
        ASSERT_TRUE(game->tap("kyouka_buy_pop/toOk"));
        game->ticks(1);
        ASSERT_EQ(saved().at(rec::getBonus, 1, static_cast<size_t>(k)), 1) << k;
        closeResult();
    }

    LoopbackAppServer server;
    TempFolder folder;
    std::unique_ptr<ScenarioGame> game;
};

TEST_F(ItemScenario, ItemOneAtExactlyItsPriceIsBoughtAndAnnounced) {
    toItemTab();
    scene().setShoji_point(price(1));
    openConfirmation(1);
    EXPECT_EQ(scene().bokashi_flg, 1);
    EXPECT_TRUE(scene().kyouka_buy_pop->affordable());
    EXPECT_EQ(scene().kyouka_buy_pop->x(), 0);
    // The price is shown, and nothing is bought before OK.
    EXPECT_EQ(scene().kyouka_buy_pop->kingaku->text(), "1.000");
    EXPECT_EQ(saved().at(rec::getBonus, 1, 1), 0);

    scene().setShoji_point(price(1));  // what the jewel made meanwhile is spent elsewhere
    ASSERT_TRUE(game->tap("kyouka_buy_pop/toOk"));
    game->ticks(1);
    EXPECT_EQ(saved().at(rec::getBonus, 1, 1), 1);
    EXPECT_EQ(saved().at(rec::kaihouFlg, 1), 2);
    // The deduction was saved with the bought flag: the flushed points are 0.
    EXPECT_EQ(saved().get(rec::shoji_point), 0);
    EXPECT_LT(scene().shoji_point(), price(1) / 100);
    EXPECT_EQ(pictureOf(1), 7);
    EXPECT_EQ(scene().ad_visibleFlg, 1);
    EXPECT_FALSE(scene()._header->visible());
    EXPECT_FALSE(scene().kyouka_kanryou_pop->closed());
    EXPECT_EQ(scene().bokashi_flg, 1);  // the blur stays under the result

    // Item 2 unlocks: its picture switches once, after frame 8.
    EXPECT_EQ(scene().kyouka_scroller->kaihouFlg[1][2], Kobetsu_pop::kUnlocking);
    EXPECT_EQ(pictureOf(2), 1);
    closeResult();
    EXPECT_TRUE(scene()._header->visible());
    EXPECT_EQ(scene()._header->log_list->line(1)->bairitsu->text(), "의 생산률이 2배");
    game->ticks(25);
    EXPECT_EQ(pictureOf(2), 3);
    EXPECT_EQ(scene().kyouka_scroller->kaihouFlg[1][2], Kobetsu_pop::kIdle);

    // A restart finds the item bought.
    restart();
    EXPECT_EQ(saved().at(rec::getBonus, 1, 1), 1);
    EXPECT_EQ(saved().at(rec::kaihouFlg, 1), 2);
    EXPECT_EQ(pictureOf(1), 7);
    EXPECT_EQ(pictureOf(2), 3);
}

TEST_F(ItemScenario, OnePointShortIsRefusedAndClosesCleanly) {
    toItemTab();
    scene().setShoji_point(price(1) - 1);
    openConfirmation(1);
    EXPECT_FALSE(scene().kyouka_buy_pop->affordable());
    EXPECT_EQ(scene().kyouka_buy_pop->toOk->currentFrame(), 2);
    // Points that arrive while it is open do not make OK buy.
    scene().setShoji_point(price(1) * 10);
    ASSERT_TRUE(game->tap("kyouka_buy_pop/toOk"));
    game->ticks(3);
    EXPECT_EQ(scene().kyouka_buy_pop->state(), Item_buy::kWaiting);
    EXPECT_EQ(saved().at(rec::getBonus, 1, 1), 0);

    ASSERT_TRUE(game->tap("kyouka_buy_pop/toClose"));
    game->ticks(7);
    EXPECT_EQ(scene().kyouka_buy_pop->state(), Item_buy::kClosed);
    EXPECT_FALSE(scene().kyouka_buy_pop->visible());
    EXPECT_EQ(scene().bokashi_flg, 2);
    game->ticks(11);
    EXPECT_EQ(scene().bokashi_flg, 0);
    EXPECT_FALSE(scene().bokashi->visible());
    EXPECT_EQ(saved().at(rec::getBonus, 1, 1), 0);
    EXPECT_EQ(scene().shoji_point() >= price(1) * 10, true);
    // The list takes presses again.
    EXPECT_TRUE(game->tap(item(1)));
}

TEST_F(ItemScenario, PointsSpentWhileTheConfirmationIsOpenRefuseThePurchaseAndEndTheBlur) {
    toItemTab();
    scene().setShoji_point(price(1));
    openConfirmation(1);
    ASSERT_TRUE(game->tap("kyouka_buy_pop/toOk"));
    scene().setShoji_point(price(1) - 1);
    game->ticks(8);
    EXPECT_EQ(saved().at(rec::getBonus, 1, 1), 0);
    EXPECT_EQ(scene().ad_visibleFlg, 0);
    EXPECT_EQ(scene().bokashi_flg, 2);
    game->ticks(11);
    EXPECT_EQ(scene().bokashi_flg, 0);
}

TEST_F(ItemScenario, LateOrMovedReleasesOpenNothing) {
    toItemTab();
    scene().setShoji_point(1e30);
    struct Case {
        int32_t k;
        int held;
        double dy;
        bool opens;
    } cases[] = {{1, 5, 0, false}, {1, 0, 11, false}, {2, 0, -11, false}, {2, 5, 0, false}, {1, 4, 10, true}};
    for (const Case& c : cases) {
        ASSERT_TRUE(game->pressHoldRelease(item(c.k), c.held, c.dy));
        const bool opened = scene().bokashi_flg == 1;
        EXPECT_EQ(opened, c.opens) << c.k << " " << c.held << " " << c.dy;
        if (opened) break;
    }
    EXPECT_EQ(scene().kaenai_pop->state(), Kobetsu_kaenai::kClosed);
}

TEST_F(ItemScenario, ItemTwoBeforeItemOneOpensNotYetAndBuysNothing) {
    toItemTab();
    scene().setShoji_point(1e30);
    EXPECT_EQ(pictureOf(2), 1);
    ASSERT_TRUE(game->tap(item(2)));
    Kobetsu_kaenai& kaenai = *scene().kaenai_pop;
    EXPECT_EQ(kaenai.state(), Kobetsu_kaenai::kOpening);
    EXPECT_EQ(kaenai.bairitsu->currentFrame(), 1);  // item 1 comes first
    EXPECT_EQ(scene().kyouka_buy_pop->state(), Item_buy::kClosed);
    EXPECT_FALSE(game->tap("kaenai_pop/toOK"));  // OK comes after frame 9
    game->ticks(8);
    ASSERT_TRUE(game->tap("kaenai_pop/toOK"));
    game->ticks(6);
    EXPECT_EQ(kaenai.state(), Kobetsu_kaenai::kClosed);
    EXPECT_EQ(scene().bokashi_flg, 2);
    game->ticks(11);
    EXPECT_EQ(scene().bokashi_flg, 0);
    for (int32_t k = 1; k <= 5; ++k) EXPECT_EQ(saved().at(rec::getBonus, 1, static_cast<size_t>(k)), 0);
}

TEST_F(ItemScenario, FiveItemsRaiseTheValueToTheirProductAndTheIdlePayoutFollows) {
    toItemTab();
    Pro& pro = *game->main().pro;
    const double base = pro.houseki_point(1) * scene().jewel_board[1]->now_lv * pro.all_bairitsu;
    for (int32_t k = 1; k <= 5; ++k) buy(k);
    EXPECT_EQ(saved().at(rec::kaihouFlg, 1), 6);
    EXPECT_DOUBLE_EQ(pro.houseki_kachi(1), 100000 * pro.all_bairitsu);
    EXPECT_DOUBLE_EQ(scene().g_point->get_now_point(1), base * 100000);
    for (int32_t k = 1; k <= 5; ++k) EXPECT_EQ(pictureOf(k), k + 6) << k;
    // No marker any more, whatever the points.
    scene().setShoji_point(1e70);
    game->ticks(2);
    EXPECT_FALSE(scene().buy_can->visible());
    scene().setShoji_point(0);

    // Away for two hours: the idle payout counts the new value.
    ASSERT_TRUE(game->tap("toSettei"));
    ASSERT_GE(game->ticksUntilStarted("OptionScene"), 0);
    game->ticks(8);
    game->moveWall(2 * 3600 * 1000.0);
    const double before = pro.shoji_point;
    ASSERT_TRUE(game->tap("toHome"));
    ASSERT_GE(game->ticksUntilStarted("GameScene"), 0);
    const double paid = scene().shoji_point() - before;
    const double cycles = std::floor(2 * 3600 * 1000.0 / pro.houseki_sec(1));
    EXPECT_GE(paid, cycles * base * 100000);
    EXPECT_LE(paid, (cycles + 40) * base * 100000);
}

TEST_F(ItemScenario, MarkersShowOnBothTabsExactlyWhenAffordable) {
    struct Case {
        double points;
        bool shown;
    } cases[] = {{price(1) - 1, false}, {price(1), true}, {price(1) / 2, false}, {price(1) * 3, true}};
    for (const Case& c : cases) {
        scene().setShoji_point(c.points);
        game->ticks(1);
        EXPECT_EQ(scene().buy_can->visible(), c.shown) << "jewel tab " << c.points;
    }
    toItemTab();
    for (const Case& c : cases) {
        scene().setShoji_point(c.points);
        game->ticks(1);
        EXPECT_EQ(scene().buy_can->visible(), c.shown) << "item tab " << c.points;
        EXPECT_EQ(marker(1).visible(), c.shown) << c.points;
        EXPECT_FALSE(marker(2).visible());  // only the next item is marked
    }
    // Back on the jewel tab the marker follows the points there too.
    scene().setShoji_point(price(1) - 1);
    ASSERT_TRUE(game->tap("stat_change"));
    game->ticks(2);
    EXPECT_FALSE(scene().buy_can->visible());
    scene().setShoji_point(price(1));
    game->ticks(1);
    EXPECT_TRUE(scene().buy_can->visible());
}

TEST_F(ItemScenario, ABoughtItemStaysBoughtWhenItsUnlockIsCutShort) {
    toItemTab();
    // Item 1, then item 2 while its unlock still runs.
    buy(1);
    EXPECT_EQ(scene().kyouka_scroller->kaihouFlg[1][2], Kobetsu_pop::kUnlocking);
    scene().setShoji_point(price(1) * 2);
    ASSERT_TRUE(game->tap(item(1)));  // a bought item opens nothing
    EXPECT_EQ(scene().kyouka_buy_pop->state(), Item_buy::kClosed);

    scene().setShoji_point(price(2) * 2);
    openConfirmation(2);
    ASSERT_TRUE(game->tap("kyouka_buy_pop/toOk"));
    game->ticks(1);
    EXPECT_EQ(pictureOf(2), 8);
    EXPECT_EQ(scene().kyouka_scroller->kaihouFlg[1][2], Kobetsu_pop::kDone);
    EXPECT_FALSE(game->tap("kyouka_kanryou_pop/toOk"));  // OK comes after frame 118
    closeResult();
    // Item 2's unlock would have switched it back to its for-sale picture by now.
    game->ticks(10);
    EXPECT_EQ(pictureOf(2), 8);
    // Item 3's unlock runs; the tab is left midway: it ends at once.
    ASSERT_EQ(scene().kyouka_scroller->kaihouFlg[1][3], Kobetsu_pop::kUnlocking);
    ASSERT_TRUE(game->tap("stat_change"));
    EXPECT_EQ(scene().kyouka_scroller->kaihouFlg[1][3], Kobetsu_pop::kIdle);
    EXPECT_EQ(scene().kyouka_scroller->kyouka_flg, 0);
    EXPECT_EQ(pictureOf(3), 4);
    EXPECT_EQ(pictureOf(2), 8);
    EXPECT_EQ(pictureOf(1), 7);
}

TEST_F(ItemScenario, AnImportedRecordWithGapsSellsTheLowestItemNotBought) {
    // Item 2 bought without item 1, and a stale next-item number.
    saved().list(rec::getBonus)[1].intList()[2] = 1;
    saved().list(rec::kaihouFlg)[1] = 5;
    game->main().so->flush();
    restart();
    EXPECT_EQ(saved().at(rec::kaihouFlg, 1), 1);
    toItemTab();
    EXPECT_EQ(pictureOf(1), 2);
    EXPECT_EQ(pictureOf(2), 8);
    EXPECT_EQ(pictureOf(3), 1);
    scene().setShoji_point(1e30);
    ASSERT_TRUE(game->tap(item(3)));
    EXPECT_EQ(scene().kaenai_pop->state(), Kobetsu_kaenai::kOpening);
}

TEST_F(ItemScenario, DiscoveringAJewelPutsItsFirstItemOnSale) {
    scene().setShoji_point(1e12);
    game->ticks(1);
    ASSERT_TRUE(game->tap("bar2/lvup"));
    game->ticks(1);
    ASSERT_EQ(saved().at(rec::kaihouFlg, 2), 1);
    Kobetsu_pop& list = *scene().kyouka_scroller;
    EXPECT_TRUE(list.Vec_icon[2]->visible());
    auto* cover = list.Vec_item_list[2][1]->parent()->getChildByName("kakushi");
    EXPECT_FALSE(cover->visible());
    // Row 2's pictures: item 1 for sale, the rest locked; the nodes are the same ones.
    MovieClip* button = list.Vec_item_list[2][1];
    auto* holder = dynamic_cast<DisplayObjectContainer*>(button->getChildByName("set_bit"));
    EXPECT_EQ(holder->numChildren(), 1);
    EXPECT_EQ(dynamic_cast<Bitmap*>(holder->getChildAt(0))->bitmapData(),
              game->main().bitmapDataMaster->kyoukaItemlBitmapdata(2));
    auto* second = dynamic_cast<DisplayObjectContainer*>(list.Vec_item_list[2][2]->getChildByName("set_bit"));
    EXPECT_EQ(dynamic_cast<Bitmap*>(second->getChildAt(0))->bitmapData(),
              game->main().bitmapDataMaster->kyoukaItemlBitmapdata(1));
}

}  // namespace
}  // namespace tnd
