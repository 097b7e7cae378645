#include "save/SaveRecord.h"

#include <cassert>
#include <cmath>

namespace tnd {

const std::vector<SaveRecord::Key>& SaveRecord::keys() {
    using T = Type;
    static const std::vector<Key> table = {
        {"ini", T::Int, true},
        {"review_flg", T::Int, true},
        {"tutorial_flg", T::Int, true},
        {"backTime", T::Time, true},
        {"shoji_point", T::Double, true},
        {"gold_time", T::Int, true},
        {"auto_time", T::Double, true},
        {"timer", T::DoubleList, true},
        {"lv", T::IntList, true},
        {"baburu", T::IntList, true},
        {"kaihouFlg", T::IntList, true},
        {"getBonus", T::ListOfIntLists, true},
        {"baburu_status", T::IntList, true},
        {"wakusei_kaihou", T::IntList, true},
        {"install", T::Int, false},
        {"lastAppData", T::Int, false},
        {"musicNo", T::Int, false},
        {"soundNg", T::Int, false},
        {"pushFlg", T::Int, false},
        {"douga_backTime", T::Time, false},
        // Kept by the save store itself.
        {"savelastIterator", T::Int, false},
        {"used_mfo_version_no_logx", T::Text, false},
        {"oldSharedObjectDataConvertedFlg", T::Int, false},
    };
    return table;
}

const SaveRecord::Key* SaveRecord::find(std::string_view name) {
    for (const Key& key : keys())
        if (name == key.name) return &key;
    return nullptr;
}

void SaveRecord::seed(Value& record) {
    record["ini"] = Value(1);
    record["review_flg"] = Value(0);
    record["tutorial_flg"] = Value(0);
    record["backTime"] = Value(0.0);
    record["shoji_point"] = Value(0.0);
    record["gold_time"] = Value(0);
    record["auto_time"] = Value(0.0);
    record["timer"] = Value(Value::DoubleList(kJewelSlots, 0.0));

    Value::IntList lv(kJewelSlots, 1);
    lv[0] = 0;
    record["lv"] = Value(lv);
    record["baburu"] = Value(Value::IntList{});
    record["kaihouFlg"] = Value(Value::IntList(kJewelSlots, 0));

    // Slot 0 of getBonus stays an empty list; slots 1..18 hold items 1..5.
    Value::List bonus(kJewelSlots, Value(Value::IntList(kItemSlots, 0)));
    bonus[0] = Value(Value::IntList{});
    record["getBonus"] = Value(bonus);

    record["baburu_status"] = Value(Value::IntList(kBubbleSlots, 0));
    Value::IntList planets(kPlanetSlots, 0);
    planets[1] = 1;
    record["wakusei_kaihou"] = Value(planets);
}

void SaveRecord::restoreTypes(Value& record) {
    for (auto& [name, value] : record.dict()) {
        if (value.kind() != Value::Kind::Double) continue;
        const Key* key = find(name);
        if (!key || key->type != Type::Int) continue;
        double number = value.asDouble();
        if (number == static_cast<double>(toInt32(number))) value = Value(toInt32(number));
    }
}

int32_t SaveRecord::flag(const Value& record, std::string_view key) {
    return record.get(key).asInt(0);
}

double SaveRecord::number(const Value& record, std::string_view key) {
    return record.get(key).asDouble(0.0);
}

double SaveRecord::time(const Value& record, std::string_view key) {
    assert(find(key) && find(key)->type == Type::Time && "SaveRecord::time: not a timestamp key");
    return record.get(key).asDouble(std::nan(""));
}

}  // namespace tnd
