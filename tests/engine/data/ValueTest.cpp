#include "engine/data/Value.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace tnd {
namespace {

TEST(Value, TypedReadsGiveDefaultsForOtherKinds) {
    Value record = Value::emptyDict();
    record["ini"] = 1;
    record["shoji_point"] = 12.75;
    record["name"] = "별";

    EXPECT_EQ(record.get("ini").asInt(), 1);
    EXPECT_EQ(record.get("shoji_point").asInt(), 12);  // truncated toward zero
    EXPECT_DOUBLE_EQ(record.get("ini").asDouble(), 1.0);
    EXPECT_EQ(record.get("name").text(), "별");
    EXPECT_EQ(record.get("name").asInt(-1), -1);
    EXPECT_EQ(record.get("missing").asInt(), 0);
    EXPECT_TRUE(std::isnan(record.get("backTime2").asDouble(std::nan(""))));
    EXPECT_TRUE(record.get("ini").intList().empty());
    EXPECT_FALSE(record.has("missing"));  // get() did not insert
    EXPECT_EQ(record.size(), 3u);
}

TEST(Value, Int32ConversionOfDoubles) {
    struct Case {
        double in;
        int32_t out;
    } cases[] = {
        {-1.9, -1},
        {2147483648.0, -2147483648},
        {4294967297.0, 1},
        {-2147483649.0, 2147483647},
        {std::numeric_limits<double>::quiet_NaN(), 0},
        {std::numeric_limits<double>::infinity(), 0},
        {-0.0, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(toInt32(c.in), c.out) << c.in;
}

TEST(Value, MutableAccessCreatesAndEditsInPlace) {
    Value record;
    record["lv"].intList().assign(19, 1);
    record["lv"].intList()[3] = 5;
    record["getBonus"].list().assign(19, Value());
    record["getBonus"][7] = Value::IntList(6, 0);
    record["getBonus"][7].intList()[3] = 1;

    EXPECT_EQ(record.kind(), Value::Kind::Dict);
    EXPECT_EQ(record.get("lv").intAt(3), 5);
    EXPECT_EQ(record.get("lv").intAt(99, -7), -7);
    EXPECT_EQ(record.get("getBonus").at(7).intAt(3), 1);
    EXPECT_TRUE(record.get("getBonus").at(99).isAbsent());

    // Asking for another kind replaces bad data instead of failing.
    record["lv"] = "garbage";
    EXPECT_TRUE(record["lv"].intList().empty());
}

TEST(Value, CopyIsDeep) {
    Value a;
    a["timer"] = Value::DoubleList{0, 1.5};
    a["nested"]["inner"] = Value::List{Value(1), Value("x")};
    Value b = a;
    b["timer"].doubleList()[1] = 9;
    b["nested"]["inner"][0] = 2;
    EXPECT_EQ(a.get("timer").doubleAt(1), 1.5);
    EXPECT_EQ(a.get("nested").get("inner").at(0).asInt(), 1);
    EXPECT_FALSE(a == b);
}

TEST(Value, EqualityIsExactAndNanAware) {
    double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(Value(nan), Value(nan));
    EXPECT_EQ(Value(Value::DoubleList{nan, 1}), Value(Value::DoubleList{nan, 1}));
    EXPECT_FALSE(Value(0.0) == Value(-0.0));
    EXPECT_FALSE(Value(1) == Value(1.0));
    EXPECT_FALSE(Value(Value::IntList{1}) == Value(Value::DoubleList{1}));
    EXPECT_EQ(Value(), Value());
}

TEST(Value, JsonFormKeepsKindsVisible) {
    Value record;
    record["a"] = 1;
    record["b"] = 2.0;
    record["c"] = Value::DoubleList{std::nan(""), 0.5};
    record["d"] = Value::List{Value("t"), Value(Value::IntList{1, 2})};
    record["e"] = std::string("\xff\xfe");  // not UTF-8: replaced, not thrown
    nlohmann::json j = record.toJson();
    EXPECT_EQ(j["a"], 1);
    EXPECT_TRUE(j["b"].is_number_float());
    EXPECT_TRUE(j["c"][0].is_null());
    EXPECT_EQ(j["d"][1][1], 2);
    std::string text = record.toJsonText(-1);
    EXPECT_NE(text.find("\"b\":2.0"), std::string::npos) << text;
}

}  // namespace
}  // namespace tnd
