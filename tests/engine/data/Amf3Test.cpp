#include "engine/data/Amf3.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace tnd {
namespace {

using Bytes = std::vector<uint8_t>;

Value decodeOk(const Bytes& bytes) {
    ValueResult r = Amf3::decode(bytes);
    EXPECT_TRUE(r.ok()) << r.status.message;
    return r.value;
}

// Byte vectors of the format's documentation: the integer widths of its
// variable-length 29-bit encoding (1 to 4 bytes, signed in 29 bits), the
// simple markers, strings, and the well-known two-member object example.
struct Vector {
    const char* what;
    Value value;
    Bytes bytes;
};

const Vector publishedVectors[] = {
    {"0", Value(0), {0x04, 0x00}},
    {"127, last 1-byte", Value(127), {0x04, 0x7F}},
    {"128, first 2-byte", Value(128), {0x04, 0x81, 0x00}},
    {"16383, last 2-byte", Value(16383), {0x04, 0xFF, 0x7F}},
    {"16384, first 3-byte", Value(16384), {0x04, 0x81, 0x80, 0x00}},
    {"2097151, last 3-byte", Value(2097151), {0x04, 0xFF, 0xFF, 0x7F}},
    {"2097152, first 4-byte", Value(2097152), {0x04, 0x80, 0xC0, 0x80, 0x00}},
    {"2^28-1, largest integer", Value(268435455), {0x04, 0xBF, 0xFF, 0xFF, 0xFF}},
    {"-1", Value(-1), {0x04, 0xFF, 0xFF, 0xFF, 0xFF}},
    {"-2^28, smallest integer", Value(-268435456), {0x04, 0xC0, 0x80, 0x80, 0x00}},
    {"double 1.5", Value(1.5), {0x05, 0x3F, 0xF8, 0, 0, 0, 0, 0, 0}},
    {"string hello", Value("hello"), {0x06, 0x0B, 'h', 'e', 'l', 'l', 'o'}},
    {"empty string", Value(""), {0x06, 0x01}},
    {"undefined", Value(), {0x00}},
    {"dense array [1,2,3]", Value(Value::List{Value(1), Value(2), Value(3)}),
     {0x09, 0x07, 0x01, 0x04, 0x01, 0x04, 0x02, 0x04, 0x03}},
    {"anonymous object {a:1}", Value(Value::Dict{{"a", Value(1)}}), {0x0A, 0x0B, 0x01, 0x03, 'a', 0x04, 0x01, 0x01}},
    {"Vector.<int> [1,-1]", Value(Value::IntList{1, -1}),
     {0x0D, 0x05, 0x00, 0, 0, 0, 1, 0xFF, 0xFF, 0xFF, 0xFF}},
    {"Vector.<Number> [0.5]", Value(Value::DoubleList{0.5}), {0x0F, 0x03, 0x00, 0x3F, 0xE0, 0, 0, 0, 0, 0, 0}},
};

TEST(Amf3, PublishedVectorsEncodeAndDecode) {
    for (const Vector& v : publishedVectors) {
        EXPECT_EQ(Amf3::encode(v.value), v.bytes) << v.what;
        EXPECT_EQ(decodeOk(v.bytes), v.value) << v.what;
    }
}

TEST(Amf3, ReadsOtherFormsOfTheGrammar) {
    const Vector forms[] = {
        {"null", Value(), {0x01}},
        {"false and true as 0 and 1", Value(Value::List{Value(0), Value(1)}), {0x09, 0x05, 0x01, 0x02, 0x03}},
        // The object {ui: "button_press", param: 5} with two sealed members.
        {"sealed members",
         Value(Value::Dict{{"ui", Value("button_press")}, {"param", Value(5)}}),
         {0x0A, 0x2B, 0x01, 0x05, 'u', 'i', 0x0B, 'p', 'a', 'r', 'a', 'm', 0x06, 0x19, 'b', 'u', 't', 't', 'o',
          'n', '_', 'p', 'r', 'e', 's', 's', 0x04, 0x05, 0x01}},
        {"string reference", Value(Value::List{Value("ab"), Value("ab")}),
         {0x09, 0x05, 0x01, 0x06, 0x05, 'a', 'b', 0x06, 0x00}},
        {"object reference (index 1: the outer array is 0)",
         Value(Value::List{Value(Value::Dict{{"a", Value(1)}}), Value(Value::Dict{{"a", Value(1)}})}),
         {0x09, 0x05, 0x01, 0x0A, 0x0B, 0x01, 0x03, 'a', 0x04, 0x01, 0x01, 0x0A, 0x02}},
        {"associative array", Value(Value::Dict{{"a", Value(1)}}), {0x09, 0x01, 0x03, 'a', 0x04, 0x01, 0x01}},
        {"mixed array", Value(Value::Dict{{"a", Value(1)}, {"0", Value(2)}}),
         {0x09, 0x03, 0x03, 'a', 0x04, 0x01, 0x01, 0x04, 0x02}},
        {"Vector.<uint> that fits", Value(Value::IntList{7}), {0x0E, 0x03, 0x00, 0, 0, 0, 7}},
        {"Vector.<uint> above 2^31", Value(Value::DoubleList{1, 4294967295.0}),
         {0x0E, 0x05, 0x00, 0, 0, 0, 1, 0xFF, 0xFF, 0xFF, 0xFF}},
        {"Vector.<*>", Value(Value::List{Value(7)}), {0x10, 0x03, 0x00, 0x03, '*', 0x04, 0x07}},
        {"Vector.<Object> without type name", Value(Value::List{Value(7)}), {0x10, 0x03, 0x00, 0x01, 0x04, 0x07}},
        {"vector reference", Value(Value::List{Value(Value::IntList{3}), Value(Value::IntList{3})}),
         {0x09, 0x05, 0x01, 0x0D, 0x03, 0x00, 0, 0, 0, 3, 0x0D, 0x02}},
    };
    for (const Vector& v : forms) EXPECT_EQ(decodeOk(v.bytes), v.value) << v.what;
}

TEST(Amf3, WritesTraitsAndKeysOnceThenReferences) {
    Value list(Value::List{Value(Value::Dict{{"a", Value(1)}}), Value(Value::Dict{{"a", Value(2)}})});
    Bytes expected = {0x09, 0x05, 0x01, 0x0A, 0x0B, 0x01, 0x03, 'a', 0x04, 0x01, 0x01,
                      0x0A, 0x01, 0x00, 0x04, 0x02, 0x01};
    EXPECT_EQ(Amf3::encode(list), expected);
}

TEST(Amf3, IntegersOutside29BitsTravelAsDoubles) {
    const int32_t edges[] = {std::numeric_limits<int32_t>::min(), -268435457, -268435456, -1, 0,
                             268435455, 268435456, std::numeric_limits<int32_t>::max()};
    for (int32_t v : edges) {
        Bytes bytes = Amf3::encode(Value(v));
        bool fits = v >= -268435456 && v <= 268435455;
        EXPECT_EQ(bytes[0], fits ? 0x04 : 0x05) << v;
        Value back = decodeOk(bytes);
        EXPECT_EQ(back.kind(), fits ? Value::Kind::Int : Value::Kind::Double) << v;
        EXPECT_EQ(back.asInt(), v);
    }
    EXPECT_EQ(Amf3::encode(Value(268435456)), (Bytes{0x05, 0x41, 0xB0, 0, 0, 0, 0, 0, 0}));
}

TEST(Amf3, EveryValueKindSurvivesARoundTrip) {
    double nan = std::numeric_limits<double>::quiet_NaN();
    double inf = std::numeric_limits<double>::infinity();
    Value record;
    record["ini"] = 1;
    record["shoji_point"] = 9.99999e77;
    record["backTime"] = 1766496000000.0;
    record["nan"] = nan;
    record["negativeZero"] = -0.0;
    record["infinities"] = Value::DoubleList{inf, -inf, std::numeric_limits<double>::denorm_min()};
    record["used_mfo_version_no_logx"] = "1.0.5";
    record["korean"] = "★경고★ 万 億";
    record["empty"] = "";
    record["lv"] = Value::IntList(19, 1);
    record["lv"].intList()[18] = 1000;
    record["wakusei_kaihou"] = Value::IntList(41, 0);
    record["timer"] = Value::DoubleList(19, 0.25);
    record["baburu"] = Value::IntList{};
    record["mixedList"] = Value::List{Value(1), Value(2.5), Value("x"), Value(Value::List{})};
    Value::List bonus(19, Value(Value::IntList(6, 0)));
    bonus[0] = Value(Value::IntList{});
    record["getBonus"] = bonus;
    record["nested"]["lv"]["lv"] = Value::IntList{1, 2};  // repeated keys become string references

    Value back = decodeOk(Amf3::encode(record));
    EXPECT_EQ(back, record);
    EXPECT_TRUE(std::signbit(back.get("negativeZero").asDouble()));
}

TEST(Amf3, DictEntriesThatCannotBeWrittenAreLeftOut) {
    Value record;
    record["kept"] = 1;
    record[""] = 2;         // an empty name would end the member list
    record["absent"] = Value();
    Value back = decodeOk(Amf3::encode(record));
    EXPECT_EQ(back, Value(Value::Dict{{"kept", Value(1)}}));
}

TEST(Amf3, RejectsWhatIsNotAValueOfOurs) {
    const struct {
        const char* what;
        Bytes bytes;
        DataError error;
    } cases[] = {
        {"empty input", {}, DataError::EndOfData},
        {"date", {0x08, 0x01, 0, 0, 0, 0, 0, 0, 0, 0}, DataError::BadData},
        {"XML document", {0x07, 0x01}, DataError::BadData},
        {"XML", {0x0B, 0x01}, DataError::BadData},
        {"byte array", {0x0C, 0x03, 0x00}, DataError::BadData},
        {"dictionary", {0x11, 0x01, 0x00}, DataError::BadData},
        {"unknown marker", {0x20}, DataError::BadData},
        {"typed object", {0x0A, 0x03, 0x07, 'F', 'o', 'o'}, DataError::BadData},
        {"externalizable object", {0x0A, 0x07, 0x01}, DataError::BadData},
        {"typed vector", {0x10, 0x03, 0x00, 0x07, 'F', 'o', 'o', 0x01}, DataError::BadData},
        {"cyclic array", {0x09, 0x03, 0x01, 0x09, 0x00}, DataError::BadData},
        {"string reference out of range", {0x06, 0x02}, DataError::BadData},
        {"object reference out of range", {0x0A, 0x04}, DataError::BadData},
        {"traits reference out of range", {0x0A, 0x05}, DataError::BadData},
        {"huge string length", {0x06, 0xFF, 0xFF, 0xFF, 0xFF}, DataError::EndOfData},
        {"huge vector length", {0x0D, 0xFF, 0xFF, 0xFF, 0xFF, 0x00}, DataError::EndOfData},
        {"huge array length", {0x09, 0xFF, 0xFF, 0xFF, 0xFF, 0x01}, DataError::EndOfData},
        {"bytes after the value", {0x04, 0x05, 0xFF, 0xFF}, DataError::BadData},
    };
    for (const auto& c : cases) {
        ValueResult r = Amf3::decode(c.bytes);
        EXPECT_EQ(r.status.error, c.error) << c.what << ": " << r.status.message;
        EXPECT_NE(r.status.message.find("AMF3"), std::string::npos) << c.what;
    }
}

TEST(Amf3, EveryTruncationIsEndOfData) {
    Value record;
    record["lv"] = Value::IntList(19, 3);
    record["timer"] = Value::DoubleList(19, 1.5);
    record["getBonus"] = Value::List(3, Value(Value::IntList(6, 1)));
    record["name"] = "tindralis";
    record["sub"]["x"] = 300000000;
    Bytes bytes = Amf3::encode(record);
    for (size_t n = 0; n < bytes.size(); ++n) {
        ValueResult r = Amf3::decode(std::span(bytes.data(), n));
        EXPECT_EQ(r.status.error, DataError::EndOfData) << "prefix " << n;
    }
}

TEST(Amf3, DeepNestingAndReferenceBombsAreRefused) {
    Bytes deep;
    for (int i = 0; i < 300; ++i) deep.insert(deep.end(), {0x09, 0x03, 0x01});
    deep.push_back(0x01);
    EXPECT_EQ(Amf3::decode(deep).status.error, DataError::BadData);

    // Each array holds two references to the one before: 2^40 values.
    const int levels = 40;
    Bytes bomb = {0x09, static_cast<uint8_t>(((levels + 1) << 1) | 1), 0x01, 0x09, 0x03, 0x01, 0x04, 0x01};
    for (int k = 1; k <= levels; ++k)
        bomb.insert(bomb.end(), {0x09, 0x05, 0x01, 0x09, static_cast<uint8_t>(k << 1), 0x09,
                                 static_cast<uint8_t>(k << 1)});
    ValueResult r = Amf3::decode(bomb);
    EXPECT_EQ(r.status.error, DataError::BadData);
    EXPECT_NE(r.status.message.find("too many"), std::string::npos) << r.status.message;
}

}  // namespace
}  // namespace tnd
