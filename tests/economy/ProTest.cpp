#include "economy/Pro.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "EconomyFixture.h"

namespace tnd {
namespace {

using test::lines;
using test::seededRecord;

// Small tables: jewel 1 opens at 10 with growth 1500, jewel 2 at 100 with
// 1150, cycles of 8 and 12 s; planets 1..5 of types 6, 6, 5, 9, 1.
TextMastaBlocks smallBlocks() {
    TextMastaBlocks b;
    b.set("open_cnt", lines({"10", "100"}));
    b.set("init_point", lines({"1", "7"}));
    b.set("init_byousu", lines({"8", "12"}));
    b.set("init_bairitsu", lines({"1500", "1150"}));
    b.set("bonus_check", lines({"6", "6", "5", "9", "1", "2"}));
    b.set("bonus_num", lines({"1.5", "1.2", "3", "1", "200000", "1e9"}));
    b.set("shosai_mes", lines({"터치 포인트", "보석 버블", "오토 버블", "골드 버블", "모든 보석", "오토 출현", "골드 출현",
                               "출현 속도", "세계수의 비밀"}));
    b.set("jewel_name", lines({"루비", "사파이어"}));
    return b;
}

class ProTest : public ::testing::Test {
protected:
    Value record = seededRecord();
    TextMastaBlocks blocks = smallBlocks();
};

TEST_F(ProTest, FirstStartHasDefaultsAndNoPoints) {
    // No record at all, and a record whose `ini` is 0: its points and
    // bought planets are not read.
    Value unseeded = seededRecord();
    unseeded["ini"] = Value(int32_t{0});
    unseeded["shoji_point"] = Value(500.0);
    unseeded["wakusei_kaihou"].intList()[3] = 2;
    for (Value first : {Value::emptyDict(), unseeded}) {
        Pro pro(blocks, first);
        EXPECT_EQ(pro.shoji_point, 0);
        EXPECT_EQ(pro.myTap_point, 1);
        EXPECT_EQ(pro.baburu_gem, 5);
        EXPECT_EQ(pro.baburu_auto, 60);
        EXPECT_EQ(pro.baburu_super, 2);
        EXPECT_EQ(pro.all_bairitsu, 1);
        EXPECT_EQ(pro.baburu_auto_shutugen, 4);
        EXPECT_EQ(pro.baburu_gold_shutugen, 3);
        EXPECT_EQ(pro.baburu_shutugen_speed, 1);
        EXPECT_EQ(pro.wakuseiKazu, 0);
    }
}

TEST_F(ProTest, SavedPointsLoadAndBadOnesStartFromZero) {
    const std::pair<double, double> cases[] = {
        {1234.5, 1234.5}, {-5, 0}, {std::nan(""), 0}};
    for (const auto& [saved, loaded] : cases) {
        record["shoji_point"] = Value(saved);
        EXPECT_EQ(Pro(blocks, record).shoji_point, loaded) << saved;
    }
}

TEST_F(ProTest, BoughtPlanetsMultiplyTheirStatsInPlanetOrder) {
    for (int p : {1, 2, 3, 4, 5, 6}) record["wakusei_kaihou"].intList()[static_cast<size_t>(p)] = 2;
    Pro pro(blocks, record);
    EXPECT_EQ(pro.wakuseiKazu, 6);
    // 4 x 1.5 = 6, then 6 x 1.2 = 7.2 truncated to 7.
    EXPECT_EQ(pro.baburu_auto_shutugen, 7);
    EXPECT_EQ(pro.all_bairitsu, 3);
    EXPECT_EQ(pro.myTap_point, 200000);
    EXPECT_EQ(pro.baburu_gem, 5e9);
    // Planets only buyable (1) give nothing; a second bonus_set starts over.
    record["wakusei_kaihou"].intList()[3] = 1;
    pro.bonus_set();
    EXPECT_EQ(pro.all_bairitsu, 1);
    EXPECT_EQ(pro.wakuseiKazu, 5);
}

TEST_F(ProTest, IntegerStatsWrapAtThirtyTwoBits) {
    blocks.set("bonus_check", lines({"7", "7"}));
    blocks.set("bonus_num", lines({"1e9", "2"}));
    record["wakusei_kaihou"].intList()[1] = 2;
    record["wakusei_kaihou"].intList()[2] = 2;
    Pro pro(blocks, record);
    // 3 x 1e9 = 3000000000 wraps to -1294967296; doubled wraps again.
    EXPECT_EQ(pro.baburu_gold_shutugen, static_cast<int32_t>(static_cast<uint32_t>(1705032704u)));
}

TEST_F(ProTest, CycleHalvesWithEachRank) {
    Pro pro(blocks, record);
    const std::pair<int32_t, double> cases[] = {{1, 8000}, {19, 8000}, {20, 4000}, {39, 4000}, {40, 2000},
                                                {1000, 8000 / std::ldexp(1.0, 50)}};
    for (const auto& [lv, ms] : cases) {
        record["lv"].intList()[1] = lv;
        EXPECT_EQ(pro.houseki_sec(1), ms) << lv;
    }
    EXPECT_EQ(pro.houseki_sec(2), 12000);
    EXPECT_EQ(Pro::rank(19), 1);
    EXPECT_EQ(Pro::rank(20), 2);
    EXPECT_EQ(Pro::rank(1000), 51);
}

TEST_F(ProTest, ValueMultiplierCombinesItemsAndAllBonus) {
    record["getBonus"][1].intList()[1] = 1;
    record["getBonus"][1].intList()[3] = 1;
    for (int k = 1; k <= 5; ++k) record["getBonus"][2].intList()[static_cast<size_t>(k)] = 1;
    Pro pro(blocks, record);
    pro.all_bairitsu = 3;
    EXPECT_EQ(pro.houseki_kachi(1), 60);
    EXPECT_EQ(pro.houseki_kachi(2), 300000);
    EXPECT_EQ(pro.houseki_kachi(3), 3);
}

TEST_F(ProTest, LevelCostsAreComputedExactlyAsWritten) {
    Pro pro(blocks, record);
    EXPECT_EQ(pro.lvup_kakaku(1, 1), 15);
    EXPECT_EQ(pro.lvup_kakaku(1, 2), 23);
    EXPECT_EQ(pro.lvup_kakaku(1, 3), 34);
    EXPECT_EQ(pro.lvup_kakaku(2, 1), 116);
    EXPECT_EQ(pro.lvup_kakaku(2, 1000), std::numeric_limits<double>::max());
    EXPECT_EQ(pro.houseki_open(2), 100);
    EXPECT_EQ(pro.houseki_point(2), 7);
    EXPECT_EQ(pro.houseki_nextExp(2), 1150);
}

TEST_F(ProTest, TimeAwayCountsFromTheSavedTime) {
    Pro pro(blocks, record);
    EXPECT_EQ(pro.game_scene_back_timer(5000, 0), 0);
    EXPECT_EQ(pro.game_scene_back_timer(5000, 2000), 3000);
    EXPECT_EQ(pro.game_scene_back_timer(5000, 9000), -4000);
    // A time that was never written reads as NaN: no time away.
    EXPECT_EQ(pro.game_scene_back_timer(5000, std::nan("")), 0);
    pro.scene_change_timer(777);
    EXPECT_EQ(pro.scene_change_time, 777);
}

TEST_F(ProTest, MultiplierTextsUseTheFixedNamesForRoundValues) {
    const std::pair<double, const char*> cases[] = {
        {1e5, "10만배"},  {1e6, "100만배"},  {1e7, "1000만배"}, {1e8, "1억배"}, {1e9, "10억배"},
        {1e15, "1000조배"}, {1e17, "10경배"}, {200000, "200000배"}, {1.5, "1.5배"}, {2, "2배"}};
    for (const auto& [m, text] : cases) EXPECT_EQ(Pro::multiplierText(m), text) << m;
}

TEST_F(ProTest, BonusTextsDescribeThePlanetAndFeedTheShareText) {
    Pro pro(blocks, record);
    EXPECT_EQ(pro.shosai_mes(1, 1), "터치 포인트 200000배");
    EXPECT_EQ(pro.hatten_text, "터치 포인트 200000배");
    EXPECT_EQ(pro._tweet_text_hatten(), "세계수가 발전하여 신기한 현상이 일어났습니다.\r[터치 포인트 200000배]");
    // The purchase recomputes the bonuses; the share text still quotes it.
    record["wakusei_kaihou"].intList()[5] = 2;
    pro.bonus_set();
    EXPECT_EQ(pro._tweet_text_hatten(), "세계수가 발전하여 신기한 현상이 일어났습니다.\r[터치 포인트 200000배]");
    EXPECT_EQ(pro.shosai_mes(9, 0), "세계수의 비밀");
    EXPECT_EQ(pro._joushou_bairitsu(9, 0), "신비의 빛");
    EXPECT_EQ(pro._joushou_bairitsu(2, 1), "10억배");
    EXPECT_EQ(pro._joushou_bairitsu(6, 2), "1.2배");
    EXPECT_EQ(pro.shosai_mes(0, 0), "");
}

TEST_F(ProTest, LogAndShareTextsAreExact) {
    Pro pro(blocks, record);
    pro.myTap_point = 1234;
    pro.baburu_auto = 90;
    pro.baburu_super = 4;
    EXPECT_EQ(pro._gem_text_get(), "6.170B");
    EXPECT_EQ(pro._auto_text_get_log(), "오토 터치 1.851B(1.5터치)/초 : 앞으로 ");
    EXPECT_EQ(pro._gold_text_get(), "보석의 생산량 4배 : 앞으로 ");
    EXPECT_EQ(pro._tweet_text_rankup(2, 3), "사파이어의 랭크가 3로 올랐습니다.");
}

TEST_F(ProTest, HeaderTextFollowsTheEdgeTable) {
    Pro pro(blocks, record);
    const std::tuple<double, const char*, const char*> cases[] = {
        {0, "0", "A"},          {5, "5", "A"},           {999.6, "999", "A"},       {1000, "1.000", "B"},
        {12345, "12.345", "B"}, {1234567, "1.234", "C"}, {999999, "999.999", "B"}, {1999999, "1.999", "C"},
        {1.5e21, "1.500", "H"}, {2e3, "2.000", "B"},     {9.99999e77, "999.999", "Z"}};
    for (const auto& [value, number, unit] : cases) {
        EXPECT_EQ(pro.getMoneyString(value), std::string(number) + "<font color='#33FFFF'>" + unit + "</font>")
            << value;
    }
    // Beyond "Z" the unit stays and the number grows.
    EXPECT_EQ(pro.getMoneyString(1e80), "100000.000<font color='#33FFFF'>Z</font>");
}

TEST_F(ProTest, ProgressStagesFollowTheEdgeTable) {
    Pro pro(blocks, record);
    struct Case {
        int32_t planets, heri, ike, chara, heriJust, ikeJust, charaJust;
    };
    const Case cases[] = {{0, 1, 1, 1, 0, 0, 0},  {1, 1, 1, 2, 0, 0, 2},  {3, 2, 1, 2, 2, 0, 0},
                          {7, 2, 2, 3, 0, 2, 0},  {17, 3, 3, 6, 0, 0, 6}, {31, 6, 7, 6, 0, 7, 0},
                          {37, 8, 7, 6, 8, 0, 0}, {40, 8, 7, 6, 0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.planets);
        pro.wakuseiKazu = c.planets;
        EXPECT_EQ(pro.shinkoudo_heri_game(), c.heri);
        EXPECT_EQ(pro.shinkoudo_ike_game(), c.ike);
        EXPECT_EQ(pro.shinkoudo_chara_game(), c.chara);
        EXPECT_EQ(pro._shinkoudo_heri(), c.heriJust);
        EXPECT_EQ(pro._shinkoudo_ike(), c.ikeJust);
        EXPECT_EQ(pro._shinkoudo_chara(), c.charaJust);
    }
}

}  // namespace
}  // namespace tnd
