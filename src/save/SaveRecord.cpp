#include "save/SaveRecord.h"

#include "core/Record.h"

namespace tnd {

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

}  // namespace tnd
