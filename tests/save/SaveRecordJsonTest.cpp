#include <gtest/gtest.h>

#include <string>

#include "save/SaveRecordJson.h"

namespace tnd::test {
namespace {

// A record read from hand-edited JSON must print as a dump that reads back
// as the same record, or a dump and import of it would change its kinds.
TEST(SaveRecordJsonTest, WhatIsReadDumpsAndReadsBackTheSame) {
    const char* const texts[] = {
        R"({"free":[true]})",                  // was a list of Int, read back as an IntList
        R"({"free":[true, 1.5]})",             // was a list of Int and Double, read back as a DoubleList
        R"({"free":[false, null]})",
        R"({"free":{"a":[[true],[1,2]],"b":true}})",
        R"({"timer":[0, true, 2.5], "shoji_point":true})",
        R"({"free":[1, 5000000000], "big":5000000000, "mixed":[null, "a", 1]})",
    };
    for (const char* text : texts) {
        ValueResult first = SaveRecordJson::read(text);
        ASSERT_TRUE(first.ok()) << text << ": " << first.status.message;
        ValueResult again = SaveRecordJson::read(first.value.toJsonText(-1));
        ASSERT_TRUE(again.ok()) << text << ": " << again.status.message;
        EXPECT_EQ(again.value, first.value) << text << " dumped as " << first.value.toJsonText(-1);
    }
}

TEST(SaveRecordJsonTest, TrueAndFalseAreOneAndZero) {
    ValueResult read = SaveRecordJson::read(R"({"free":[true, false], "one":true, "shoji_point":true})");
    ASSERT_TRUE(read.ok()) << read.status.message;
    EXPECT_EQ(read.value.get("free"), Value(Value::IntList{1, 0}));
    EXPECT_EQ(read.value.get("one"), Value(1));
    EXPECT_EQ(read.value.get("shoji_point"), Value(1.0));
}

}  // namespace
}  // namespace tnd::test
