#include "save/SaveRecord.h"

#include <cassert>
#include <cmath>

namespace tnd {

const std::vector<SaveRecord::Key>& SaveRecord::keys() {
    using T = Type;
    static const std::vector<Key> table = {
        {"ini", T::Int, true, false},
        {"review_flg", T::Int, true, false},
        {"tutorial_flg", T::Int, true, false},
        {"backTime", T::Time, true, false},
        {"shoji_point", T::Double, true, false},
        {"gold_time", T::Int, true, false},
        {"auto_time", T::Double, true, false},
        {"timer", T::DoubleList, true, false},
        {"lv", T::IntList, true, false},
        {"baburu", T::IntList, true, false},
        {"kaihouFlg", T::IntList, true, false},
        {"getBonus", T::ListOfIntLists, true, false},
        {"baburu_status", T::IntList, true, false},
        {"wakusei_kaihou", T::IntList, true, false},
        {"install", T::Int, false, false},
        {"lastAppData", T::Int, false, false},
        {"musicNo", T::Int, false, false},
        {"soundNg", T::Int, false, false},
        {"pushFlg", T::Int, false, false},
        {"douga_backTime", T::Time, false, false},
        {"savelastIterator", T::Int, false, true},
        {"used_mfo_version_no_logx", T::Text, false, true},
        {"oldSharedObjectDataConvertedFlg", T::Int, false, true},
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
