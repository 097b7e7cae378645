#include <sqlite3.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "engine/data/FakeKeyValueStores.h"
#include "engine/data/SqliteKeyValueStore.h"
#include "engine/data/SqliteKeyValueStores.h"
#include "engine/data/TempFolder.h"

namespace tnd {
namespace {

Value sampleRecord() {
    Value v;
    v["savelastIterator"] = 4;
    v["lv"] = Value::IntList(19, 2);
    v["timer"] = Value::DoubleList(19, 0.5);
    v["getBonus"] = Value::List(19, Value(Value::IntList(6, 0)));
    v["text"] = "별";
    v["big"] = 2147483647;
    v[std::string("nul\0key", 7)] = 5;  // a key is stored whole, NUL byte included
    return v;
}

class SqliteStoreTest : public ::testing::Test {
protected:
    test::TempFolder temp;
    SqliteKeyValueStores stores{temp.path()};

    std::unique_ptr<KeyValueStore> openOk(const std::string& name) {
        KeyValueStoreOpen opened = stores.open(name);
        EXPECT_TRUE(opened.ok()) << opened.status.message;
        return std::move(opened.store);
    }
    // Runs SQL on a store's database behind the store's back.
    void execOn(const std::string& name, const char* sql) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(stores.pathOf(name).c_str(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }
};

TEST_F(SqliteStoreTest, FlushedDataComesBackOnReopen) {
    EXPECT_FALSE(stores.exists("tnd_seco"));
    auto store = openOk("tnd_seco");
    ASSERT_TRUE(store);
    EXPECT_TRUE(store->data().dict().empty());
    EXPECT_EQ(store->size(), 0u);
    store->data() = sampleRecord();
    EXPECT_EQ(store->size(), 0u);  // nothing stored before the flush
    ASSERT_EQ(store->flush(), FlushResult::Written) << store->lastError().message;
    EXPECT_GT(store->size(), 0u);
    EXPECT_TRUE(stores.exists("tnd_seco"));
    EXPECT_TRUE(stores.modificationTime("tnd_seco").has_value());

    auto again = openOk("tnd_seco");
    Value expected = sampleRecord();
    expected["big"] = 2147483647.0;  // beyond 29 bits it is stored as a double
    EXPECT_EQ(again->data(), expected);
    EXPECT_EQ(again->size(), store->size());
}

TEST_F(SqliteStoreTest, FlushWritesRemovalsAndClearEmpties) {
    auto store = openOk("kv");
    store->data()["a"] = 1;
    store->data()["b"] = 2;
    ASSERT_EQ(store->flush(), FlushResult::Written);
    store->data().dict().erase("a");
    store->data()["b"] = 3;
    ASSERT_EQ(store->flush(), FlushResult::Written);
    EXPECT_EQ(openOk("kv")->data(), Value(Value::Dict{{"b", Value(3)}}));

    ASSERT_TRUE(store->clear().ok());
    EXPECT_EQ(store->size(), 0u);
    EXPECT_TRUE(openOk("kv")->data().dict().empty());
}

TEST_F(SqliteStoreTest, BusyDatabaseAnswersPendingThenWrites) {
    auto store = openOk("kv");
    store->data()["a"] = 1;
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(stores.pathOf("kv").c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    EXPECT_EQ(store->flush(), FlushResult::Pending);
    EXPECT_EQ(store->lastError().error, DataError::Busy);
    EXPECT_EQ(store->size(), 0u);

    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(store->flush(), FlushResult::Written);
    EXPECT_EQ(openOk("kv")->data().get("a").asInt(), 1);
}

TEST_F(SqliteStoreTest, BadDatabasesAndFoldersGiveErrors) {
    temp.write("corrupt.kvs.sqlite", std::string(4096, 'x'));
    KeyValueStoreOpen corrupt = stores.open("corrupt");
    EXPECT_FALSE(corrupt.ok());
    EXPECT_EQ(corrupt.status.error, DataError::BadData) << corrupt.status.message;

    {
        auto store = openOk("badrow");
        store->data()["a"] = 1;
        ASSERT_EQ(store->flush(), FlushResult::Written);
    }
    execOn("badrow", "UPDATE entries SET value = x'20'");
    KeyValueStoreOpen badRow = stores.open("badrow");
    EXPECT_FALSE(badRow.ok());
    EXPECT_NE(badRow.status.message.find("\"a\""), std::string::npos) << badRow.status.message;

    temp.write("file", "x");
    SqliteKeyValueStores unwritable(temp.file("file/sub"));
    EXPECT_FALSE(unwritable.open("kv").ok());
    SqliteKeyValueStores missing(temp.file("missing"));
    EXPECT_FALSE(missing.open("kv").ok());
    EXPECT_FALSE(stores.open("../kv").ok());
}

TEST_F(SqliteStoreTest, DatabaseDamagedWhileOpenFailsTheFlush) {
    auto store = openOk("kv");
    store->data()["a"] = 1;
    ASSERT_EQ(store->flush(), FlushResult::Written);
    temp.write("kv.kvs.sqlite", std::string(8192, 'z'));
    store->data()["a"] = 2;
    EXPECT_EQ(store->flush(), FlushResult::Error);
    EXPECT_FALSE(store->lastError().ok());
}

TEST_F(SqliteStoreTest, TableOfAnotherShapeIsAnErrorNotACrash) {
    execOn("shape", "CREATE TABLE entries (key TEXT PRIMARY KEY, other BLOB)");
    KeyValueStoreOpen opened = stores.open("shape");
    EXPECT_FALSE(opened.ok());
    EXPECT_FALSE(opened.status.message.empty());
}

TEST_F(SqliteStoreTest, SetAsideKeepsTheDatabaseAndTheNextOpenStartsEmpty) {
    {
        auto store = openOk("kv");
        store->data()["a"] = 1;
        ASSERT_EQ(store->flush(), FlushResult::Written);
    }
    NameResult kept = stores.setAside("kv");
    ASSERT_TRUE(kept.ok()) << kept.status.message;
    EXPECT_TRUE(kept.name.starts_with("kv.kvs.sqlite.damaged-")) << kept.name;
    EXPECT_TRUE(std::filesystem::exists(temp.file(kept.name)));
    EXPECT_FALSE(stores.exists("kv"));
    auto fresh = openOk("kv");
    ASSERT_TRUE(fresh);
    EXPECT_TRUE(fresh->data().dict().empty());
    EXPECT_FALSE(stores.setAside("missing").ok());
}

TEST_F(SqliteStoreTest, ReadOnlyStoresReadButCreateAndWriteNothing) {
    {
        auto store = openOk("kv");
        store->data()["a"] = 1;
        ASSERT_EQ(store->flush(), FlushResult::Written);
    }
    SqliteKeyValueStores readOnly(temp.path(), true);
    KeyValueStoreOpen opened = readOnly.open("kv");
    ASSERT_TRUE(opened.ok()) << opened.status.message;
    EXPECT_EQ(opened.store->data().get("a").asInt(), 1);
    opened.store->data()["a"] = 2;
    EXPECT_NE(opened.store->flush(), FlushResult::Written);
    EXPECT_EQ(openOk("kv")->data().get("a").asInt(), 1);

    EXPECT_FALSE(readOnly.open("absent").ok());
    EXPECT_FALSE(readOnly.exists("absent"));
    EXPECT_FALSE(readOnly.setAside("kv").ok());
    EXPECT_TRUE(readOnly.exists("kv"));
}

TEST(SqliteRowDecoder, ARowHoldsExactlyOneValue) {
    std::vector<uint8_t> five{0x04, 0x05};
    EXPECT_EQ(SqliteKeyValueStore::decodeRow("lv", five).value, Value(5));
    std::vector<uint8_t> extra{0x04, 0x05, 0x00};
    ValueResult r = SqliteKeyValueStore::decodeRow("lv", extra);
    EXPECT_EQ(r.status.error, DataError::BadData);
    EXPECT_NE(r.status.message.find("\"lv\""), std::string::npos) << r.status.message;
    EXPECT_FALSE(SqliteKeyValueStore::decodeRow("lv", {}).ok());
}

TEST(FakeKeyValueStores, InjectedOutcomes) {
    FakeKeyValueStores stores;
    auto store = stores.open("tnd_seco").store;
    store->data() = sampleRecord();

    stores.nextFlush = FlushResult::Pending;
    EXPECT_EQ(store->flush(), FlushResult::Pending);
    EXPECT_EQ(store->size(), 0u);
    stores.nextFlush = FlushResult::Error;
    EXPECT_EQ(store->flush(), FlushResult::Error);
    EXPECT_FALSE(store->lastError().ok());
    EXPECT_TRUE(stores.open("tnd_seco").store->data().dict().empty());

    stores.nextFlush = FlushResult::Written;
    stores.clockMillis = 5000;
    EXPECT_EQ(store->flush(), FlushResult::Written);
    EXPECT_GT(store->size(), 0u);
    EXPECT_EQ(stores.open("tnd_seco").store->data(), sampleRecord());
    EXPECT_EQ(stores.modificationTime("tnd_seco").value_or(0), 5000);
    EXPECT_EQ(stores.flushes, 3);

    stores.failClear = true;
    EXPECT_FALSE(store->clear().ok());
    stores.failOpen = true;
    EXPECT_FALSE(stores.open("other").ok());
    EXPECT_FALSE(stores.exists("other"));
}

}  // namespace
}  // namespace tnd
