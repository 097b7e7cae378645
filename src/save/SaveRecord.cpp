#include "save/SaveRecord.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "core/Record.h"

namespace tnd {

namespace {

// What becomes of a whole number outside its range.
enum class OutOfRange { Clamp, Empty, Drop };

// The range of a whole-number key or of a list's entries.
struct IntShape {
    std::string_view name;
    int32_t min, max;
    OutOfRange outside;
    size_t maxEntries = 0;  // a list of any length keeps at most this many (0: no limit)
};

const IntShape kIntShapes[] = {
    {rec::gold_time.name, 0, game::goldTimeMax, OutOfRange::Clamp},
    {rec::lv.name, 1, game::max_lv, OutOfRange::Clamp},
    {rec::kaihouFlg.name, 0, game::kaihouFlgMax, OutOfRange::Clamp},
    {rec::wakusei_kaihou.name, 0, game::wakuseiBought, OutOfRange::Clamp},
    {rec::getBonus.name, 0, 1, OutOfRange::Clamp},
    // A bubble slot of 0 is empty; a kind the game does not know empties it.
    {rec::baburu_status.name, 1, game::baburuKinds, OutOfRange::Empty},
    {rec::baburu.name, 1, game::baburuKinds, OutOfRange::Drop, game::baburuBagSize},
};

// Amounts: finite, at least 0 and at most max.
struct AmountShape {
    std::string_view name;
    double max;
};

const AmountShape kAmounts[] = {
    {rec::shoji_point.name, game::maxPoints},
    {rec::auto_time.name, std::numeric_limits<double>::infinity()},
};

const IntShape* intShape(std::string_view name) {
    for (const IntShape& shape : kIntShapes)
        if (shape.name == name) return &shape;
    return nullptr;
}

const AmountShape* amountShape(std::string_view name) {
    for (const AmountShape& shape : kAmounts)
        if (shape.name == name) return &shape;
    return nullptr;
}

// The entries of a list of any kind as numbers (NaN for an entry that is
// no number), or nothing when the value is not a list.
std::optional<std::vector<double>> numbersOf(const Value& v) {
    switch (v.kind()) {
    case Value::Kind::IntList: return std::vector<double>(v.intList().begin(), v.intList().end());
    case Value::Kind::DoubleList: return v.doubleList();
    case Value::Kind::List: {
        std::vector<double> out;
        for (const Value& e : v.list()) out.push_back(e.isNumber() ? e.asDouble() : std::nan(""));
        return out;
    }
    default: return std::nullopt;
    }
}

// A whole number in its range, or nothing when it leaves the list.
std::optional<int32_t> inRange(int32_t v, const IntShape* shape) {
    if (!shape || (v >= shape->min && v <= shape->max)) return v;
    switch (shape->outside) {
    case OutOfRange::Clamp: return std::clamp(v, shape->min, shape->max);
    case OutOfRange::Empty: return 0;
    case OutOfRange::Drop: return std::nullopt;
    }
    return v;
}

// A list of whole numbers: entries converted the game's way (NaN and
// non-numbers become 0) and put in range; a list of fixed length (slots
// above 0) is cut or padded with the seeded entries, and keeps its seeded
// slot 0.
Value::IntList shapeInts(const std::vector<double>& numbers, size_t slots, const Value::IntList& seeded,
                         const IntShape* shape) {
    Value::IntList out;
    for (size_t i = 0; i < numbers.size() && (slots == 0 || i < slots); ++i) {
        int32_t v = toInt32(numbers[i]);
        if (slots > 0 && i == 0) {
            out.push_back(seeded.empty() ? 0 : seeded[0]);
            continue;
        }
        if (std::optional<int32_t> kept = inRange(v, shape)) out.push_back(*kept);
    }
    for (size_t i = out.size(); i < slots; ++i) out.push_back(i < seeded.size() ? seeded[i] : 0);
    if (shape && shape->maxEntries > 0 && out.size() > shape->maxEntries) out.resize(shape->maxEntries);
    return out;
}

// The same for a list of floats: a non-finite entry takes the seeded one.
Value::DoubleList shapeDoubles(const std::vector<double>& numbers, size_t slots, const Value::DoubleList& seeded) {
    Value::DoubleList out;
    for (size_t i = 0; i < slots; ++i) {
        double fallback = i < seeded.size() ? seeded[i] : 0.0;
        bool usable = i > 0 && i < numbers.size() && std::isfinite(numbers[i]);
        out.push_back(usable ? numbers[i] : fallback);
    }
    return out;
}

// getBonus: slot 0 as seeded, slots 1.. each a list of items in range.
std::optional<Value> shapeLists(const Value& v, size_t slots, const Value::List& seeded, const IntShape* shape) {
    if (v.kind() != Value::Kind::List) return std::nullopt;
    Value::List out;
    for (size_t i = 0; i < slots; ++i) {
        const Value& fallback = i < seeded.size() ? seeded[i] : Value();
        std::optional<std::vector<double>> numbers = numbersOf(v.at(i));
        if (i == 0 || !numbers) {
            out.push_back(fallback);
            continue;
        }
        out.push_back(Value(shapeInts(*numbers, fallback.size(), fallback.intList(), shape)));
    }
    return Value(std::move(out));
}

// The value of a key in its kind and range, or nothing when it is unusable.
std::optional<Value> inShape(const RecordKeyInfo& key, const Value& v, const Value& seeded) {
    switch (key.type) {
    case RecordType::Int: {
        if (!v.isNumber()) return std::nullopt;
        return Value(inRange(v.asInt(), intShape(key.name)).value_or(0));
    }
    case RecordType::Double:
    case RecordType::Time: {
        if (!v.isNumber() || !std::isfinite(v.asDouble())) return std::nullopt;
        double number = v.asDouble();
        if (const AmountShape* amount = amountShape(key.name)) number = std::clamp(number, 0.0, amount->max);
        return Value(number);
    }
    case RecordType::Text:
        if (v.kind() != Value::Kind::Text) return std::nullopt;
        return v;
    case RecordType::IntList: {
        std::optional<std::vector<double>> numbers = numbersOf(v);
        if (!numbers) return std::nullopt;
        return Value(shapeInts(*numbers, key.slots, seeded.intList(), intShape(key.name)));
    }
    case RecordType::DoubleList: {
        std::optional<std::vector<double>> numbers = numbersOf(v);
        if (!numbers) return std::nullopt;
        return Value(shapeDoubles(*numbers, key.slots, seeded.doubleList()));
    }
    case RecordType::ListOfIntLists: return shapeLists(v, key.slots, seeded.list(), intShape(key.name));
    }
    return std::nullopt;
}

}  // namespace

void SaveRecord::seed(Value& data) {
    Record record(data);
    record.set(rec::ini, 1);
    record.set(rec::review_flg, 0);
    record.set(rec::tutorial_flg, 0);
    record.set(rec::backTime, 0.0);
    record.set(rec::shoji_point, 0.0);
    record.set(rec::gold_time, 0);
    record.set(rec::auto_time, 0.0);
    record.list(rec::timer).assign(game::jewelSlots, 0.0);

    Value::IntList& lv = record.list(rec::lv);
    lv.assign(game::jewelSlots, 1);
    lv[0] = 0;
    record.list(rec::baburu).clear();
    record.list(rec::kaihouFlg).assign(game::jewelSlots, 0);

    // Slot 0 of getBonus stays an empty list; slots 1..18 hold items 1..5.
    Value::List& bonus = record.list(rec::getBonus);
    bonus.assign(game::jewelSlots, Value(Value::IntList(game::itemSlots, 0)));
    bonus[0] = Value(Value::IntList{});

    record.list(rec::baburu_status).assign(game::bubbleSlots, 0);
    Value::IntList& planets = record.list(rec::wakusei_kaihou);
    planets.assign(game::planetSlots, 0);
    planets[1] = 1;
}

void SaveRecord::restoreTypes(Value& record) {
    for (auto& [name, value] : record.dict()) {
        if (value.kind() != Value::Kind::Double) continue;
        const RecordKeyInfo* key = findRecordKey(name);
        if (!key || key->type != RecordType::Int) continue;
        double number = value.asDouble();
        if (number == static_cast<double>(toInt32(number))) value = Value(toInt32(number));
    }
}

void SaveRecord::sanitise(Value& record) {
    static const Value seeded = [] {
        Value v = Value::emptyDict();
        seed(v);
        return v;
    }();
    Value::Dict& dict = record.dict();
    // The game seeds a record whose ini is 0; any other value means seeded.
    bool isSeeded = RecordView(record).get(rec::ini) != 0;
    for (const RecordKeyInfo& key : recordKeys()) {
        // An unseeded record is seeded before the game reads it: the
        // seeding replaces those keys anyway.
        if (!isSeeded && key.seeded) continue;
        const Value& seededValue = seeded.get(key.name);
        auto it = dict.find(key.name);
        if (it == dict.end()) {
            if (key.seeded) dict.emplace(std::string(key.name), seededValue);
            continue;
        }
        std::optional<Value> shaped = inShape(key, it->second, seededValue);
        if (shaped)
            it->second = std::move(*shaped);
        else if (key.seeded)
            it->second = seededValue;
        else
            dict.erase(it);
    }
    if (isSeeded) Record(record).set(rec::ini, 1);
}

}  // namespace tnd
