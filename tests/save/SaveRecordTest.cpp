#include <cmath>

#include "engine/data/SqliteKeyValueStores.h"
#include "save/SaveFixture.h"
#include "save/SaveRecord.h"
#include "core/Record.h"

namespace tnd::test {
namespace {

using SaveRecordTest = SaveFixture;

TEST_F(SaveRecordTest, SeededRecordHoldsExactlyTheSeededKeys) {
    Value record = Value::emptyDict();
    SaveRecord::seed(record);
    size_t seeded = 0;
    for (const RecordKeyInfo& key : recordKeys()) {
        EXPECT_EQ(record.has(key.name), key.seeded) << key.name;
        seeded += key.seeded;
    }
    EXPECT_EQ(record.size(), seeded);
    EXPECT_EQ(record.get("lv").intList(), (Value::IntList{0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(record.get("timer").doubleList().size(), 19u);
    EXPECT_EQ(record.get("kaihouFlg").intList(), Value::IntList(19, 0));
    EXPECT_TRUE(record.get("baburu").intList().empty());
    EXPECT_EQ(record.get("baburu").kind(), Value::Kind::IntList);
    EXPECT_EQ(record.get("baburu_status").intList(), Value::IntList(7, 0));
    const Value::IntList& planets = record.get("wakusei_kaihou").intList();
    ASSERT_EQ(planets.size(), 41u);
    EXPECT_EQ(planets[0], 0);
    EXPECT_EQ(planets[1], 1);
    EXPECT_EQ(std::count(planets.begin(), planets.end(), 0), 40);
    const Value& bonus = record.get("getBonus");
    ASSERT_EQ(bonus.size(), 19u);
    EXPECT_EQ(bonus.at(0).size(), 0u);
    for (size_t jewel = 1; jewel <= 18; ++jewel) EXPECT_EQ(bonus.at(jewel).intList(), Value::IntList(6, 0));
    EXPECT_EQ(record.get("backTime").kind(), Value::Kind::Double);
    EXPECT_EQ(record.get("ini").kind(), Value::Kind::Int);
}

TEST_F(SaveRecordTest, AbsentFlagsReadAsZeroAndAbsentTimesAsNaN) {
    Value record = Value::emptyDict();
    SaveRecord::seed(record);
    Record r(record);
    for (IntKey flag : {rec::install, rec::lastAppData, rec::musicNo, rec::soundNg, rec::pushFlg})
        EXPECT_EQ(r.get(flag), 0) << flag.name;
    EXPECT_TRUE(std::isnan(r.get(rec::douga_backTime)));
    EXPECT_FALSE(r.get(rec::douga_backTime) < 1e300);
    EXPECT_EQ(r.get(rec::backTime), 0.0);
    record["soundNg"] = Value(1.9);
    record["douga_backTime"] = Value(1.7e12);
    record["musicNo"] = Value("3");  // a mistyped flag reads as absent
    EXPECT_EQ(r.get(rec::soundNg), 1);
    EXPECT_EQ(r.get(rec::musicNo), 0);
    EXPECT_EQ(r.get(rec::douga_backTime), 1.7e12);
    EXPECT_EQ(r.get(rec::shoji_point), 0.0);
    EXPECT_EQ(r.at(rec::lv, 19, -1), -1);
}

// A seeded record with a value of every kind at its limits.
void fillEveryType(Value& r) {
    SaveRecord::seed(r);
    r["shoji_point"] = Value(9.99999e77);
    r["backTime"] = Value(1766490000123.5);
    r["auto_time"] = Value(-0.0);
    r["nan"] = Value(std::nan(""));
    r["lastAppData"] = Value(int32_t{1766490000});  // beyond AMF3's 29-bit integers
    r["musicNo"] = Value(int32_t{-2147483647 - 1});
    r["pushFlg"] = Value(2147483647);
    r["text"] = Value("보석 万 \u3000 \"quoted\"");
    r["timer"].doubleList()[18] = 1234.25;
    r["lv"].intList()[7] = 1000;
    r["baburu"] = Value(Value::IntList{5, 1, 3});
    r["getBonus"].list()[7].intList()[3] = 1;
    Value::List nested{Value(Value::DoubleList{0.5}), Value(Value::List{}), Value(7)};
    r["nested"] = Value(nested);
}

TEST_F(SaveRecordTest, EveryValueTypeSurvivesAFlushAndAnOpen) {
    MyFileObject* so = open();
    fillEveryType(so->data);
    ASSERT_TRUE(so->flush());
    Value written = so->data;

    restart();
    EXPECT_EQ(open()->data, written);
    restart();
    EXPECT_EQ(MyFileObject::openReadOnly("tnd", storage, kv)->data, written);
}

TEST_F(SaveRecordTest, EveryValueTypeSurvivesTheSecondaryDatabase) {
    SqliteKeyValueStores sqlite(folder.path());
    MyFileObject::useStorage(&storage, &sqlite);
    MyFileObject* so = open();
    fillEveryType(so->data);
    ASSERT_TRUE(so->flush());
    so->secondaryDelete();
    Value written = so->data;

    restart();
    ASSERT_EQ(open()->FILE_STATUS(), MyFileObject::READ_PRIM_ONLY);  // rewrites the secondary
    restart();
    folder.write("tnd_prim", "");
    so = open();
    ASSERT_EQ(so->FILE_STATUS(), MyFileObject::READ_SECO_ONLY);
    EXPECT_EQ(so->data, written);
    restart();
}

}  // namespace
}  // namespace tnd::test
