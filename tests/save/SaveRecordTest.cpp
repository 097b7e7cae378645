/*
 * Checks how a save record is seeded, read through typed keys, forced into its allowed ranges and
 * carried through storage. The earlier tests build a Value in memory and hand it straight to
 * SaveRecord or Record. The later ones go through a MyFileObject store, flushing it and closing it
 * with restart() so that the next open has to read the stored copy. Many expected values come from
 * a freshly seeded record, so the later checks rest on the seeding test.
 */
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
    // A table key must be present exactly when it is marked seeded. The bool adds 0 or 1, so the
    // sum is the expected record size, and comparing it below catches a seeded key the table does
    // not list.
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
    // Slot 1 is the one that is set, which leaves 40 zeros among the 41 slots.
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
    // NaN makes an ordered comparison false, so asking whether an absent time lies before some
    // moment gives false, where a default of 0 would give true.
    EXPECT_FALSE(r.get(rec::douga_backTime) < 1e300);
    EXPECT_EQ(r.get(rec::backTime), 0.0);
    // Record reads the value it was built on, so these later writes show through r. The fraction
    // of 1.9 is cut off, not rounded up to 2.
    record["soundNg"] = Value(1.9);
    record["douga_backTime"] = Value(1.7e12);
    record["musicNo"] = Value("3");  // a mistyped flag reads as absent
    EXPECT_EQ(r.get(rec::soundNg), 1);
    EXPECT_EQ(r.get(rec::musicNo), 0);
    EXPECT_EQ(r.get(rec::douga_backTime), 1.7e12);
    EXPECT_EQ(r.get(rec::shoji_point), 0.0);
    // The seeded list has slots 0 to 18, so 19 is the first index past the end and yields the
    // fallback.
    EXPECT_EQ(r.at(rec::lv, 19, -1), -1);
}

// A seeded record with one key replaced, brought into shape: what that key becomes.
Value sanitisedKey(std::string_view key, const Value& bad) {
    Value record = Value::emptyDict();
    SaveRecord::seed(record);
    // Overwriting after seeding damages one key of an otherwise whole record. In an unseeded
    // record sanitise leaves a list such as lv alone, and the cases would not be exercised.
    record[key] = bad;
    SaveRecord::sanitise(record);
    return record.get(key);
}

// A seeded list with some slots changed.
Value::IntList seededInts(std::string_view key, std::initializer_list<std::pair<size_t, int32_t>> changes) {
    Value record = Value::emptyDict();
    SaveRecord::seed(record);
    Value::IntList list = record.get(key).intList();
    for (const auto& [slot, v] : changes) list[slot] = v;
    return list;
}

TEST_F(SaveRecordTest, BadRecordsAreBroughtIntoShape) {
    const double nan = std::nan("");
    const double inf = std::numeric_limits<double>::infinity();
    Value::IntList longBag(40, 2);
    Value::List bonusWithText(19, Value(Value::IntList(6, 0)));
    bonusWithText[0] = Value(Value::IntList{});
    bonusWithText[4] = Value("bought");
    bonusWithText[5] = Value(Value::IntList{1, 7, -2});
    Value::List expectedBonus(19, Value(Value::IntList(6, 0)));
    expectedBonus[0] = Value(Value::IntList{});
    // Slot 5 comes from {1, 7, -2}: its first entry goes to 0, 7 comes down to 1, -2 comes up to
    // 0, and three zeros fill the list to six. The text in slot 4 gives way to six zeros.
    expectedBonus[5] = Value(Value::IntList{0, 1, 0, 0, 0, 0});
    Value::DoubleList timer(19, 0.0);
    // Of the input {5, NaN, 0, 250.5} only slot 3 survives: slot 0 returns to 0, NaN becomes 0,
    // and 15 zeros are added.
    timer[3] = 250.5;
    Value::IntList allBought(41, 2);
    allBought[0] = 0;
    struct Case {
        const char* name;
        std::string_view key;
        Value bad;
        Value expected;  // Absent: the key is gone
    };
    // Level entries are clamped while slot 0 returns to its seeded value: {9, 0, -3, 5000, 1000}
    // becomes {0, 1, 1, 1000, 1000}, then ones. For table keys, text or NaN in place of a number
    // falls back to the seeded value, or removes the key if it is not seeded. Finite points above
    // the cap come down to it, but infinity becomes 0. The bag drops unknown kinds and closes up,
    // while bubble slots keep their positions and turn them into 0.
    const Case cases[] = {
        {"short list padded with seeded levels", "lv", Value(Value::IntList{0, 5}), Value(seededInts("lv", {{1, 5}}))},
        {"levels clamped, slot 0 kept", "lv", Value(Value::IntList{9, 0, -3, 5000, 1000}),
         Value(seededInts("lv", {{3, 1000}, {4, 1000}}))},
        {"levels of another list kind", "lv", Value(Value::DoubleList{0, 7.9, nan, 5000.5}),
         Value(seededInts("lv", {{1, 7}, {3, 1000}}))},
        {"levels in a plain list with a text", "lv", Value(Value::List{Value(0), Value(4), Value("x")}),
         Value(seededInts("lv", {{1, 4}}))},
        {"levels of the wrong kind", "lv", Value("a lot"), Value(seededInts("lv", {}))},
        {"kaihouFlg beyond all items bought", "kaihouFlg", Value(Value::IntList{0, 9, -1, 6}),
         Value(seededInts("kaihouFlg", {{1, 6}, {3, 6}}))},
        {"planets too many and out of range", "wakusei_kaihou", Value(Value::IntList(50, 3)), Value(allBought)},
        {"bag without unknown kinds", "baburu", Value(Value::IntList{1, 2, 0, 4, 3, -1}),
         Value(Value::IntList{1, 2, 3})},
        {"bag cut to 30", "baburu", Value(longBag), Value(Value::IntList(30, 2))},
        {"bubble slots with unknown kinds emptied", "baburu_status", Value(Value::IntList{0, 1, 5, -1, 3}),
         Value(Value::IntList{0, 1, 0, 0, 3, 0, 0})},
        {"gold time above 30 s", "gold_time", Value(9999), Value(720)},
        {"gold time below 0", "gold_time", Value(-5), Value(0)},
        {"gold time as a float", "gold_time", Value(12.7), Value(12)},
        {"NaN points", "shoji_point", Value(nan), Value(0.0)},
        {"negative points", "shoji_point", Value(-5.0), Value(0.0)},
        {"infinite points", "shoji_point", Value(inf), Value(0.0)},
        {"points above the cap", "shoji_point", Value(1e300), Value(9.99999e77)},
        {"points as an integer", "shoji_point", Value(12), Value(12.0)},
        {"points as text", "shoji_point", Value("9"), Value(0.0)},
        {"infinite seeded time", "backTime", Value(-inf), Value(0.0)},
        {"NaN time the game never wrote", "douga_backTime", Value(nan), Value()},
        {"time as an integer", "douga_backTime", Value(5), Value(5.0)},
        {"bonus items 0/1, a text slot seeded", "getBonus", Value(bonusWithText), Value(expectedBonus)},
        {"bonus of the wrong kind", "getBonus", Value(Value::IntList{1, 1}), Value(sanitisedKey("getBonus", Value()))},
        {"timer of integers, a NaN entry", "timer", Value(Value::List{Value(5), Value(nan), Value(0), Value(250.5)}),
         Value(timer)},
        {"seeded flag other than 1", "ini", Value(5), Value(1)},
        {"flag as text", "soundNg", Value("off"), Value()},
        {"flag as a float", "soundNg", Value(1.9), Value(1)},
        {"seconds carried as a double", "lastAppData", Value(1766490000.0), Value(int32_t{1766490000})},
        {"version of the wrong kind", "used_mfo_version_no_logx", Value(5), Value()},
        {"a key outside the table", "from", Value(nan), Value(nan)},
    };
    // The last case passes only if Value equality takes two NaNs as equal.
    for (const Case& c : cases) EXPECT_EQ(sanitisedKey(c.key, c.bad), c.expected) << c.name;
}

TEST_F(SaveRecordTest, SeededOrPlayedRecordsStayAsTheyAre) {
    Value record = Value::emptyDict();
    SaveRecord::seed(record);
    Value seeded = record;
    SaveRecord::sanitise(record);
    EXPECT_EQ(record, seeded);

    // Record writes through to record, so these edits are in the copy taken below. Several sit
    // exactly on an upper limit (level 1000, kaihouFlg 6, 30 bubbles, bonus 1), where a bound off
    // by one would show.
    Record played(record);
    played.list(rec::lv)[18] = 1000;
    played.list(rec::kaihouFlg)[2] = 6;
    played.list(rec::baburu) = Value::IntList(30, 3);
    played.list(rec::getBonus)[9].intList()[5] = 1;
    played.set(rec::douga_backTime, 1.7e12);
    played.set(rec::musicNo, 4);
    Value before = record;
    SaveRecord::sanitise(record);
    EXPECT_EQ(record, before);
}

// The text in install and the infinite douga_backTime must go here, since neither key is seeded
// and seeding would not overwrite them. That leaves savelastIterator and lv, hence the size of 2.
TEST_F(SaveRecordTest, UnseededRecordIsLeftToTheSeeding) {
    Value record = Value::emptyDict();
    record["savelastIterator"] = Value(3);
    record["lv"] = Value(Value::IntList{0, 5000});  // the seeding replaces it
    record["install"] = Value("yes");
    record["douga_backTime"] = Value(std::numeric_limits<double>::infinity());
    SaveRecord::sanitise(record);
    EXPECT_EQ(record.size(), 2u);
    EXPECT_EQ(record.get("lv").intList(), (Value::IntList{0, 5000}));
    EXPECT_EQ(record.get("savelastIterator"), Value(3));
}

// The repair is done by the time open() returns: 5000 comes down to 1000, lv grows from 2 to 19
// entries, and the missing wakusei_kaihou is added. The counter stays at 4.
TEST_F(SaveRecordTest, OpenBringsTheStoredRecordIntoShape) {
    Value damaged = Value::emptyDict();
    damaged["savelastIterator"] = Value(4);
    damaged["ini"] = Value(1);
    damaged["lv"] = Value(Value::IntList{0, 5000});
    damaged["shoji_point"] = Value(std::nan(""));
    ASSERT_TRUE(storage.writeInt32BE("tnd_master", 1).ok());
    ASSERT_TRUE(storage.writeValue("tnd_prim", damaged).ok());
    MyFileObject* so = open();
    Record r(so->data);
    EXPECT_EQ(r.at(rec::lv, 1), 1000);
    EXPECT_EQ(r.list(rec::lv).size(), 19u);
    EXPECT_EQ(r.list(rec::wakusei_kaihou).size(), 41u);
    EXPECT_EQ(so->data.get("shoji_point"), Value(0.0));
    EXPECT_EQ(r.get(rec::savelastIterator), 4);
}

// A seeded record with a value of every kind at its limits.
void fillEveryType(Value& r) {
    // Seeding comes first because the slot edits below index into lists that must already have
    // their full length.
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
    r["baburu"] = Value(Value::IntList{2, 1, 3});
    r["getBonus"].list()[7].intList()[3] = 1;
    Value::List nested{Value(Value::DoubleList{0.5}), Value(Value::List{}), Value(7)};
    r["nested"] = Value(nested);
}

TEST_F(SaveRecordTest, EveryValueTypeSurvivesAFlushAndAnOpen) {
    MyFileObject* so = open();
    fillEveryType(so->data);
    ASSERT_TRUE(so->flush());
    // Copied after the flush, so it holds what the flush left in data, and before restart() closes
    // the store that so points to.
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
    // Without a secondary the next open reads the primary alone and writes a new secondary. That
    // rewritten copy is the one compared at the end, once the primary has been emptied.
    so->secondaryDelete();
    Value written = so->data;

    restart();
    ASSERT_EQ(open()->FILE_STATUS(), MyFileObject::READ_PRIM_ONLY);  // rewrites the secondary
    restart();
    folder.write("tnd_prim", "");
    so = open();
    ASSERT_EQ(so->FILE_STATUS(), MyFileObject::READ_SECO_ONLY);
    EXPECT_EQ(so->data, written);
    // sqlite is a local and is destroyed before the fixture's destructor runs, so the store using
    // it is closed here.
    restart();
}

}  // namespace
}  // namespace tnd::test
