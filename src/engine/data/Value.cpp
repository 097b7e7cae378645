#include "engine/data/Value.h"

#include <cassert>
#include <cmath>
#include <cstring>

#include <nlohmann/json.hpp>

namespace tnd {

namespace {

const Value absentValue;
const std::string emptyText;
const Value::IntList emptyIntList;
const Value::DoubleList emptyDoubleList;
const Value::List emptyList;
const Value::Dict noEntries;

bool sameDouble(double a, double b) {
    if (std::isnan(a) && std::isnan(b)) return true;
    uint64_t x = 0, y = 0;
    std::memcpy(&x, &a, sizeof x);
    std::memcpy(&y, &b, sizeof y);
    return x == y;
}

nlohmann::json doubleJson(double v) {
    if (!std::isfinite(v)) return nullptr;
    return v;
}

}  // namespace

int32_t toInt32(double v) {
    if (!std::isfinite(v)) return 0;
    double t = std::trunc(v);
    double m = std::fmod(t, 4294967296.0);
    if (m < 0) m += 4294967296.0;
    uint32_t u = static_cast<uint32_t>(m);
    return static_cast<int32_t>(u);
}

int32_t Value::asInt(int32_t fallback) const {
    if (const int32_t* i = std::get_if<int32_t>(&data)) return *i;
    if (const double* d = std::get_if<double>(&data)) return toInt32(*d);
    return fallback;
}

double Value::asDouble(double fallback) const {
    if (const double* d = std::get_if<double>(&data)) return *d;
    if (const int32_t* i = std::get_if<int32_t>(&data)) return *i;
    return fallback;
}

const std::string& Value::text() const {
    const std::string* t = std::get_if<std::string>(&data);
    return t ? *t : emptyText;
}

const Value::IntList& Value::intList() const {
    const IntList* l = std::get_if<IntList>(&data);
    return l ? *l : emptyIntList;
}

const Value::DoubleList& Value::doubleList() const {
    const DoubleList* l = std::get_if<DoubleList>(&data);
    return l ? *l : emptyDoubleList;
}

const Value::List& Value::list() const {
    const List* l = std::get_if<List>(&data);
    return l ? *l : emptyList;
}

const Value::Dict& Value::dict() const {
    const Dict* d = std::get_if<Dict>(&data);
    return d ? *d : noEntries;
}

Value::IntList& Value::intList() {
    if (!std::holds_alternative<IntList>(data)) data = IntList{};
    return std::get<IntList>(data);
}

Value::DoubleList& Value::doubleList() {
    if (!std::holds_alternative<DoubleList>(data)) data = DoubleList{};
    return std::get<DoubleList>(data);
}

Value::List& Value::list() {
    if (!std::holds_alternative<List>(data)) data = List{};
    return std::get<List>(data);
}

Value::Dict& Value::dict() {
    if (!std::holds_alternative<Dict>(data)) data = Dict{};
    return std::get<Dict>(data);
}

const Value& Value::get(std::string_view key) const {
    const Dict* d = std::get_if<Dict>(&data);
    if (!d) return absentValue;
    auto it = d->find(key);
    return it == d->end() ? absentValue : it->second;
}

bool Value::has(std::string_view key) const {
    const Dict* d = std::get_if<Dict>(&data);
    return d && d->find(key) != d->end();
}

Value& Value::operator[](std::string_view key) {
    Dict& d = dict();
    auto it = d.find(key);
    if (it != d.end()) return it->second;
    return d.emplace(std::string(key), Value()).first->second;
}

const Value& Value::at(size_t index) const {
    const List* l = std::get_if<List>(&data);
    if (!l || index >= l->size()) return absentValue;
    return (*l)[index];
}

Value& Value::operator[](size_t index) {
    List* l = std::get_if<List>(&data);
    assert(l && "Value::operator[](index) on a value that is not a List");
    assert(index < l->size() && "Value::operator[](index) out of range");
    return (*l)[index];
}

int32_t Value::intAt(size_t index, int32_t fallback) const {
    if (const IntList* l = std::get_if<IntList>(&data)) return index < l->size() ? (*l)[index] : fallback;
    if (const DoubleList* l = std::get_if<DoubleList>(&data))
        return index < l->size() ? toInt32((*l)[index]) : fallback;
    return at(index).asInt(fallback);
}

double Value::doubleAt(size_t index, double fallback) const {
    if (const DoubleList* l = std::get_if<DoubleList>(&data)) return index < l->size() ? (*l)[index] : fallback;
    if (const IntList* l = std::get_if<IntList>(&data)) return index < l->size() ? (*l)[index] : fallback;
    return at(index).asDouble(fallback);
}

size_t Value::size() const {
    switch (kind()) {
    case Kind::IntList: return std::get<IntList>(data).size();
    case Kind::DoubleList: return std::get<DoubleList>(data).size();
    case Kind::List: return std::get<List>(data).size();
    case Kind::Dict: return std::get<Dict>(data).size();
    default: return 0;
    }
}

bool Value::operator==(const Value& other) const {
    if (kind() != other.kind()) return false;
    switch (kind()) {
    case Kind::Double: return sameDouble(std::get<double>(data), std::get<double>(other.data));
    case Kind::DoubleList: {
        const DoubleList& a = std::get<DoubleList>(data);
        const DoubleList& b = std::get<DoubleList>(other.data);
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (!sameDouble(a[i], b[i])) return false;
        return true;
    }
    default: return data == other.data;
    }
}

nlohmann::json Value::toJson() const {
    switch (kind()) {
    case Kind::Absent: return nullptr;
    case Kind::Int: return std::get<int32_t>(data);
    case Kind::Double: return doubleJson(std::get<double>(data));
    case Kind::Text: return std::get<std::string>(data);
    case Kind::IntList: return std::get<IntList>(data);
    case Kind::DoubleList: {
        nlohmann::json out = nlohmann::json::array();
        for (double d : std::get<DoubleList>(data)) out.push_back(doubleJson(d));
        return out;
    }
    case Kind::List: {
        nlohmann::json out = nlohmann::json::array();
        for (const Value& v : std::get<List>(data)) out.push_back(v.toJson());
        return out;
    }
    case Kind::Dict: {
        nlohmann::json out = nlohmann::json::object();
        for (const auto& [key, v] : std::get<Dict>(data)) out[key] = v.toJson();
        return out;
    }
    }
    return nullptr;
}

std::string Value::toJsonText(int indent) const {
    // Saved texts may hold bytes that are not UTF-8: replace them, never throw.
    return toJson().dump(indent, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace tnd
