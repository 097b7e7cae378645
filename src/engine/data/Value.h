#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace tnd {

// One value of saved data: the save record and everything in it. A small
// tagged value with value semantics (a copy is a deep copy).
//
// Kinds and how outside data maps onto them:
//  - Absent: a key that was never written; AMF3 undefined and null read as it.
//  - Int: a 32-bit signed integer. AMF3 booleans read as Int 0 and 1.
//  - Double: a 64-bit float, NaN and negative zero kept bit for bit.
//  - Text: UTF-8.
//  - IntList / DoubleList: typed lists (AMF3 Vector.<int> / Vector.<Number>).
//  - List: a list of values (AMF3 dense array or Vector.<Object>).
//  - Dict: text keys to values, kept sorted by key (an anonymous object).
// AMF3 writes integers outside 29 bits as doubles, so such an Int reads back
// as a Double; asInt() converts it back the way the game's 32-bit integer
// conversion does (truncation toward zero, modulo 2^32, NaN and infinities 0).
//
// Reads never fail: the typed reads give the default (or an empty value) when
// the kind differs. The mutable accessors (operator[], intList() ...) turn an
// Absent value into an empty one of the kind asked for, so
// record["lv"].intList()[3] = 5 works on a fresh record; on any other kind
// they replace the value by an empty one of that kind (bad saved data then
// starts over instead of crashing).
class Value {
public:
    enum class Kind { Absent, Int, Double, Text, IntList, DoubleList, List, Dict };
    using IntList = std::vector<int32_t>;
    using DoubleList = std::vector<double>;
    using List = std::vector<Value>;
    using Dict = std::map<std::string, Value, std::less<>>;

    Value() = default;
    Value(int32_t v) : data(v) {}
    Value(double v) : data(v) {}
    Value(const char* v) : data(std::string(v)) {}
    Value(std::string v) : data(std::move(v)) {}
    Value(IntList v) : data(std::move(v)) {}
    Value(DoubleList v) : data(std::move(v)) {}
    Value(List v) : data(std::move(v)) {}
    Value(Dict v) : data(std::move(v)) {}

    static Value emptyDict() { return Value(Dict{}); }

    Kind kind() const { return static_cast<Kind>(data.index()); }
    bool isAbsent() const { return kind() == Kind::Absent; }
    bool isNumber() const { return kind() == Kind::Int || kind() == Kind::Double; }

    // Scalars. asInt and asDouble accept either number kind.
    int32_t asInt(int32_t fallback = 0) const;
    double asDouble(double fallback = 0.0) const;
    const std::string& text() const;  // empty unless Text

    // Read-only views; an empty one when the kind differs.
    const IntList& intList() const;
    const DoubleList& doubleList() const;
    const List& list() const;
    const Dict& dict() const;

    // Mutable views (see the class comment for kind changes).
    IntList& intList();
    DoubleList& doubleList();
    List& list();
    Dict& dict();

    // Dictionary access: get() never inserts and gives Absent for a missing
    // key or a non-Dict; operator[] inserts (making this a Dict if Absent).
    const Value& get(std::string_view key) const;
    bool has(std::string_view key) const;
    Value& operator[](std::string_view key);

    // List access for List values: at() gives Absent out of range; the
    // mutable operator[] asserts that the index is in range.
    const Value& at(size_t index) const;
    Value& operator[](size_t index);

    // Element reads that work on IntList, DoubleList and List alike, with a
    // fallback out of range or for non-numbers.
    int32_t intAt(size_t index, int32_t fallback = 0) const;
    double doubleAt(size_t index, double fallback = 0.0) const;
    size_t size() const;  // elements of a list or entries of a Dict, else 0

    // Exact structural equality: doubles compare by bits, except that every
    // NaN equals every NaN; Int 1 differs from Double 1.0.
    bool operator==(const Value& other) const;

    // JSON for people (the save dump): typed lists as arrays, doubles always
    // with a fraction or exponent, NaN and infinities as null, Absent as null.
    nlohmann::json toJson() const;
    std::string toJsonText(int indent = 2) const;  // indent -1: one line

private:
    std::variant<std::monostate, int32_t, double, std::string, IntList, DoubleList, List, Dict> data;
};

// The game's 32-bit integer conversion of a double: truncation toward zero,
// modulo 2^32; NaN and infinities give 0.
int32_t toInt32(double v);

}  // namespace tnd
