#include "save/SaveRecordJson.h"

#include <cmath>
#include <limits>
#include <optional>

#include <nlohmann/json.hpp>

#include "core/RecordKeys.h"

namespace tnd {

namespace {

using Json = nlohmann::json;

constexpr int kMaxDepth = 32;

// A JSON number as a 32-bit whole number, if it is one.
std::optional<int32_t> wholeNumber(const Json& json) {
    if (json.is_boolean()) return json.get<bool>() ? 1 : 0;
    if (json.is_number_unsigned()) {
        if (json.get<uint64_t>() > uint64_t{INT32_MAX}) return std::nullopt;
        return static_cast<int32_t>(json.get<uint64_t>());
    }
    if (json.is_number_integer()) {
        int64_t i = json.get<int64_t>();
        if (i < INT32_MIN || i > INT32_MAX) return std::nullopt;
        return static_cast<int32_t>(i);
    }
    if (!json.is_number()) return std::nullopt;
    double d = json.get<double>();
    if (std::trunc(d) != d || d < INT32_MIN || d > INT32_MAX) return std::nullopt;
    return static_cast<int32_t>(d);
}

// JSON true and false read as the numbers 1 and 0, as a whole number reads
// them, so that a list of them reads the same way as a single one.
bool isNumber(const Json& json) { return json.is_number() || json.is_boolean(); }

double numberOf(const Json& json) {
    if (json.is_boolean()) return json.get<bool>() ? 1 : 0;
    return json.get<double>();
}

// What a value of a table key is refused for, or the value.
struct Read {
    Value value;
    std::string refusal;  // empty when read
};

Read refused(std::string why) { return {Value(), std::move(why)}; }

Read intList(const Json& json) {
    if (!json.is_array()) return refused("is not a list of whole numbers");
    Value::IntList out;
    for (size_t i = 0; i < json.size(); ++i) {
        std::optional<int32_t> v = wholeNumber(json[i]);
        if (!v) return refused("entry " + std::to_string(i) + " is not a 32-bit whole number");
        out.push_back(*v);
    }
    return {Value(std::move(out)), ""};
}

Read doubleList(const Json& json) {
    if (!json.is_array()) return refused("is not a list of numbers");
    Value::DoubleList out;
    for (size_t i = 0; i < json.size(); ++i) {
        if (json[i].is_null()) {
            out.push_back(std::numeric_limits<double>::quiet_NaN());
            continue;
        }
        if (!isNumber(json[i])) return refused("entry " + std::to_string(i) + " is not a number");
        out.push_back(numberOf(json[i]));
    }
    return {Value(std::move(out)), ""};
}

Read tableValue(RecordType type, const Json& json) {
    switch (type) {
    case RecordType::Int: {
        std::optional<int32_t> v = wholeNumber(json);
        if (!v) return refused("is not a 32-bit whole number");
        return {Value(*v), ""};
    }
    case RecordType::Double:
    case RecordType::Time:
        if (!isNumber(json)) return refused("is not a number");
        return {Value(numberOf(json)), ""};
    case RecordType::Text:
        if (!json.is_string()) return refused("is not a text");
        return {Value(json.get<std::string>()), ""};
    case RecordType::IntList: return intList(json);
    case RecordType::DoubleList: return doubleList(json);
    case RecordType::ListOfIntLists: {
        if (!json.is_array()) return refused("is not a list of lists");
        Value::List out;
        for (size_t i = 0; i < json.size(); ++i) {
            Read entry = intList(json[i]);
            if (!entry.refusal.empty()) return refused("entry " + std::to_string(i) + " " + entry.refusal);
            out.push_back(std::move(entry.value));
        }
        return {Value(std::move(out)), ""};
    }
    }
    return refused("has an unknown kind");
}

// A value of a key outside the table, by what its JSON suggests.
Read freeValue(const Json& json, int depth) {
    if (depth > kMaxDepth) return refused("is nested too deeply");
    if (json.is_null()) return {Value(), ""};
    if (json.is_string()) return {Value(json.get<std::string>()), ""};
    if (std::optional<int32_t> v = wholeNumber(json); v && !json.is_number_float()) return {Value(*v), ""};
    if (json.is_number()) return {Value(json.get<double>()), ""};
    if (json.is_object()) {
        Value::Dict out;
        for (const auto& [key, member] : json.items()) {
            Read v = freeValue(member, depth + 1);
            if (!v.refusal.empty()) return refused("member \"" + key + "\" " + v.refusal);
            if (!v.value.isAbsent()) out[key] = std::move(v.value);
        }
        return {Value(std::move(out)), ""};
    }
    bool wholeNumbers = !json.empty();
    bool numbers = !json.empty();
    for (const Json& e : json) {
        wholeNumbers = wholeNumbers && (e.is_number_integer() || e.is_boolean()) && wholeNumber(e);
        numbers = numbers && (isNumber(e) || e.is_null());
    }
    if (wholeNumbers) return intList(json);
    if (numbers) return doubleList(json);
    Value::List out;
    for (size_t i = 0; i < json.size(); ++i) {
        Read v = freeValue(json[i], depth + 1);
        if (!v.refusal.empty()) return refused("entry " + std::to_string(i) + " " + v.refusal);
        out.push_back(std::move(v.value));
    }
    return {Value(std::move(out)), ""};
}

ValueResult refusal(const std::string& why) {
    return {Value(), DataStatus::failure(DataError::BadData, "the save record in JSON " + why)};
}

}  // namespace

ValueResult SaveRecordJson::read(const std::string& text) {
    Json json;
    try {
        json = Json::parse(text);
    } catch (const Json::exception& error) {
        // The message names the line and column of the fault.
        return refusal(std::string("cannot be read: ") + error.what());
    }
    if (!json.is_object()) return refusal("is not an object of keys and values");
    Value record = Value::emptyDict();
    for (const auto& [key, member] : json.items()) {
        if (key == rec::mfo_checksum.name || member.is_null()) continue;
        const RecordKeyInfo* info = findRecordKey(key);
        Read v = info ? tableValue(info->type, member) : freeValue(member, 1);
        if (!v.refusal.empty()) return refusal("has \"" + key + "\", which " + v.refusal);
        if (!v.value.isAbsent()) record[key] = std::move(v.value);
    }
    return {std::move(record), DataStatus::success()};
}

}  // namespace tnd
