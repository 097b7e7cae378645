#include "economy/GetPoint.h"

#include <gtest/gtest.h>

#include <cmath>

#include "EconomyFixture.h"
#include "economy/Pro.h"

namespace tnd {
namespace {

using test::lines;
using test::seededRecord;

constexpr double kHour = 3600000;

// Jewel 1: 10 s cycle; 2: one hour; 3: 8 s; 4..6: 1 s paying 10, 20, 30;
// 7: no cycle at all (its entry is 0).
TextMastaBlocks clockBlocks() {
    TextMastaBlocks b;
    b.set("init_point", lines({"1", "2", "3", "10", "20", "30", "5"}));
    b.set("init_byousu", lines({"10", "3600", "8", "1", "1", "1", "0"}));
    b.set("douga_bairitsu", lines({"100", "250", "400"}));
    return b;
}

class GetPointTest : public ::testing::Test {
protected:
    void unlock(std::initializer_list<int> jewels) {
        for (int i : jewels) record["kaihouFlg"].intList()[static_cast<size_t>(i)] = 1;
    }

    Value record = seededRecord();
    Pro pro{clockBlocks(), record};
};

TEST_F(GetPointTest, CountsWholeCyclesAndCarriesTheRest) {
    GetPointKeisan k(pro, record);
    k._set(1, 0, 0);
    struct Step {
        double now, cycles, choka, backMs;
    };
    const Step steps[] = {{9999, 0, 0, 0}, {10000, 1, 0, 10000}, {25000, 1, 5000, 25000}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.now);
        EXPECT_EQ(k.CntUp(s.now), s.cycles);
        EXPECT_EQ(k.choka, s.choka);
        EXPECT_EQ(k.backMs, s.backMs);
    }
    GetPointKeisan late(pro, record);
    late._set(1, 0, 0);
    EXPECT_EQ(late.CntUp(35000), 3);
    EXPECT_EQ(late.choka, 5000);
    EXPECT_EQ(late.time_keisan, 35000);
}

TEST_F(GetPointTest, IdleCountStopsAtThreeHours) {
    GetPointKeisan k(pro, record);
    k._set(2, 0, 5 * kHour);
    EXPECT_EQ(k.HouchiCntUp(0), 3);
    EXPECT_EQ(k.choka, 0);
    // The live count has no cap.
    GetPointKeisan live(pro, record);
    live._set(2, 0, 5 * kHour);
    EXPECT_EQ(live.CntUp(0), 5);
}

TEST_F(GetPointTest, RankUpShortensTheRunningCycle) {
    record["lv"].intList()[3] = 19;
    GetPointKeisan k(pro, record);
    k._set(3, 0, 0);
    k.get_now_keisan();
    EXPECT_EQ(k.CntUp(6000), 0);
    record["lv"].intList()[3] = 20;
    k.myLvup();
    EXPECT_EQ(k.max_byousu, 4000);
    EXPECT_EQ(k.before_max_byousu, 8000);
    EXPECT_EQ(k.byou_bairitsu, 0.25);
    EXPECT_EQ(k.get_now_point, 60);
    EXPECT_EQ(k.CntUp(6000), 1);
    EXPECT_EQ(k.choka, 2000);
}

TEST_F(GetPointTest, SceneStartPaysIdleEarningsOfUnlockedJewelsOnly) {
    unlock({2});
    record["timer"].doubleList()[2] = 0.5 * kHour;
    record["timer"].doubleList()[1] = 9 * kHour;  // locked: never counted
    GetPoint gp(pro, record);
    double now = 1e12;
    gp._set(now, pro.game_scene_back_timer(now, now - 2 * kHour));
    EXPECT_EQ(gp.houti_get_point(now), 2 * 2);  // 2.5 h: two whole cycles of 2 points
    EXPECT_EQ(gp._play_loop(now + 0.5 * kHour), 2);
}

TEST_F(GetPointTest, ClockSetBackPaysNothingUntilTheTimeIsMadeUp) {
    unlock({1});
    GetPoint gp(pro, record);
    gp._set(0, -30000);
    EXPECT_EQ(gp.houti_get_point(0), 0);
    EXPECT_EQ(gp._play_loop(39999), 0);
    EXPECT_EQ(gp._play_loop(40000), 1);
}

TEST_F(GetPointTest, UnfinishedCyclesSurviveALeaveAndReturn) {
    unlock({1, 3});
    GetPoint gp(pro, record);
    gp._set(1000, 0);
    EXPECT_EQ(gp._play_loop(13000), 1 + 3);  // jewel 1: 12 s, jewel 3: 12 s
    gp.gamen_idou(14000);
    EXPECT_EQ(record.get("timer").doubleAt(1), 3000);
    EXPECT_EQ(record.get("timer").doubleAt(3), 5000);
    EXPECT_EQ(record.get("timer").doubleAt(2), 0);

    GetPoint next(pro, record);
    next._set(20000, 6000);  // six seconds away
    EXPECT_EQ(next.houti_get_point(20000), 0 + 3);  // 9 s of jewel 1, 11 s of jewel 3
    EXPECT_EQ(next.game_play_loop(21000, 1), 1);
}

TEST_F(GetPointTest, SavingIntoAnOlderTimerListKeepsTheLockedJewelsCycles) {
    Value::List plain(19, Value(0.0));
    plain[2] = Value(7000.0);
    Value::IntList ints(19, 0);
    ints[2] = 7000;
    for (const Value& old : {Value(plain), Value(ints)}) {
        SCOPED_TRACE(static_cast<int>(old.kind()));
        record["timer"] = old;
        unlock({1});
        GetPoint gp(pro, record);
        gp._set(0, 0);
        gp.gamen_idou(4000);
        EXPECT_EQ(record.get("timer").kind(), Value::Kind::DoubleList);
        EXPECT_EQ(record.get("timer").doubleAt(1), 4000);
        EXPECT_EQ(record.get("timer").doubleAt(2), 7000);
    }
}

TEST_F(GetPointTest, UnlocksWrittenIntoTheRecordAreSeenAtOnce) {
    GetPoint gp(pro, record);
    gp._set(0, 0);
    EXPECT_EQ(gp._play_loop(10000), 0);
    gp.kaihou_init(1, 10000);
    Value::IntList& flags = record["kaihouFlg"].intList();
    flags[1] = 1;
    EXPECT_TRUE(gp.kaihou(1));
    EXPECT_EQ(gp._play_loop(20000), 1);
    gp.kaihouFlg().intList()[3] = 2;
    EXPECT_EQ(flags[3], 2);
    EXPECT_EQ(gp.kaihouKazu(), 2);
}

TEST_F(GetPointTest, ReleasedClocksPayAndSaveNothing) {
    unlock({1, 4});
    GetPoint gp(pro, record);
    gp._set(0, 0);
    gp._delete();
    EXPECT_TRUE(gp.point_keisan.empty());
    EXPECT_EQ(gp._play_loop(1e6), 0);
    EXPECT_EQ(gp.houti_get_point(1e6), 0);
    EXPECT_EQ(gp._douga_re_get(), 0);
    gp.gamen_idou(1e6);
    EXPECT_EQ(record.get("timer").doubleAt(1), 0);
}

TEST_F(GetPointTest, VideoPayoutIsTwoHoursOfProductionPlusTheTable) {
    GetPoint gp(pro, record);
    gp._set(0, 0);
    EXPECT_EQ(gp._douga_re_get(), 0);
    unlock({4});
    EXPECT_EQ(gp._douga_re_get(), 10 * 7200);
    unlock({5, 6});
    EXPECT_EQ(gp._all_byou_get(), 60);
    EXPECT_EQ(gp._douga_re_get(), 60 * (7200 + 250));
}

TEST_F(GetPointTest, BadSavedTimesAndMissingCyclesNeverStopOrPoisonTheClock) {
    unlock({1, 7});
    record["timer"].doubleList()[1] = std::nan("");
    GetPoint gp(pro, record);
    gp._set(0, 0);
    EXPECT_EQ(gp.point_keisan[1].choka, 0);
    EXPECT_EQ(gp._play_loop(10000), 1);
    // Jewel 7 has no cycle: it pays nothing and produces nothing per second.
    EXPECT_EQ(gp.game_play_loop(1e9, 7), 0);
    EXPECT_EQ(gp.byou_bairitsu(7), 0);
    EXPECT_EQ(gp._all_byou_get(), 0.1);
}

TEST_F(GetPointTest, LevelUpAndItemsChangeThePointsPerCycle) {
    unlock({4});
    GetPoint gp(pro, record);
    gp._set(0, 0);
    EXPECT_EQ(gp.get_now_point(4), 10);
    record["lv"].intList()[4] = 3;
    gp.child_lvup(4);
    EXPECT_EQ(gp.get_lv(4), 3);
    EXPECT_EQ(gp.get_now_point(4), 30);
    record["getBonus"][4].intList()[2] = 1;
    EXPECT_EQ(gp.update_get_now_point(4), 150);
    EXPECT_EQ(gp.before_byou_bairitsu(4), 1);
}

}  // namespace
}  // namespace tnd
