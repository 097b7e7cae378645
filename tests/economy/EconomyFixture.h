#pragma once

#include <string>

#include "economy/Pro.h"
#include "economy/TextMastaBlocks.h"
#include "engine/data/Value.h"

namespace tnd::test {

// A save record as the first start seeds it (the keys the economy reads).
inline Value seededRecord() {
    Value record = Value::emptyDict();
    record["ini"] = Value(int32_t{1});
    record["backTime"] = Value(0.0);
    record["shoji_point"] = Value(0.0);
    record["timer"] = Value(Value::DoubleList(19, 0.0));
    record["lv"] = Value(Value::IntList(19, 1));
    record["lv"].intList()[0] = 0;
    record["kaihouFlg"] = Value(Value::IntList(19, 0));
    Value::List bonus(19);
    for (int i = 1; i <= 18; ++i) bonus[static_cast<size_t>(i)] = Value(Value::IntList(6, 0));
    record["getBonus"] = Value(bonus);
    Value::IntList planets(41, 0);
    planets[1] = 1;
    record["wakusei_kaihou"] = Value(planets);
    return record;
}

// Lines joined with "\r", as a carrier's text field holds them.
inline std::string lines(std::initializer_list<std::string> entries) {
    std::string out;
    for (const std::string& e : entries) out += (out.empty() ? "" : "\r") + e;
    return out;
}

}  // namespace tnd::test
