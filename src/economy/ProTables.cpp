#include "economy/ProTables.h"

#include <algorithm>
#include <limits>

#include "economy/KUtil.h"
#include "economy/MyUtil.h"

namespace tnd {

namespace {

const std::string kLine = "\r";
constexpr double kUnaffordable = std::numeric_limits<double>::infinity();

// Grows a slot-1 list to `count` entries (plus slot 0) with `missing`.
template <typename T>
void padTo(std::vector<T>& list, int32_t count, const T& missing) {
    if (list.size() < static_cast<size_t>(count) + 1) list.resize(static_cast<size_t>(count) + 1, missing);
}

std::vector<std::vector<int32_t>> toIntRows(const std::string& text) {
    std::vector<std::vector<std::string>> rows = MyUtil::textFieldToArrayArray(text, ",");
    std::vector<std::vector<int32_t>> out{{0}};
    for (size_t i = 1; i < rows.size(); ++i) out.push_back(KUtil::toInts(rows[i]));
    padTo(out, ProTables::wakusei_max, std::vector<int32_t>{0});
    return out;
}

}  // namespace

ProTables::ProTables(const TextMastaBlocks& blocks) {
    auto block = [&](const char* field) -> const std::string& { return blocks.text(field); };

    open_point = KUtil::textFieldToVecNumber(block("open_cnt"), kLine);
    padTo(open_point, jewel_max, kUnaffordable);
    jewel_init_point = KUtil::textFieldToVecNumber(block("init_point"), kLine);
    padTo(jewel_init_point, jewel_max, 0.0);
    jewel_init_byousu = KUtil::textFieldToVecInt(block("init_byousu"), kLine);
    padTo(jewel_init_byousu, jewel_max, 0);
    jewel_init_bairitsu = KUtil::textFieldToVecInt(block("init_bairitsu"), kLine);
    padTo(jewel_init_bairitsu, jewel_max, 1000);

    std::vector<std::vector<std::string>> items = MyUtil::textFieldToArrayArray(block("item_kakaku"), ",");
    item_kakaku = {{0.0}};
    for (size_t i = 1; i < items.size(); ++i) item_kakaku.push_back(KUtil::toNumbers(items[i]));
    padTo(item_kakaku, jewel_max, std::vector<double>{0.0});
    for (std::vector<double>& row : item_kakaku) padTo(row, item_max, kUnaffordable);
    item_kakaku[0].assign(static_cast<size_t>(item_max) + 1, 0.0);

    loadPlanetLines(blocks);
    wakusei_kaihou_money = KUtil::toNumbers(MyUtil::textFieldToArray(block("kaihou_money"), kLine));
    padTo(wakusei_kaihou_money, wakusei_max, kUnaffordable);
    wakusei_kaihou_lock_no = KUtil::toInts(MyUtil::textFieldToArray(block("kaihou_lock_no"), kLine));
    padTo(wakusei_kaihou_lock_no, wakusei_max, 1);

    std::vector<int32_t> types = KUtil::toInts(MyUtil::textFieldToArray(block("bonus_check"), kLine));
    padTo(types, wakusei_max, 0);
    for (int32_t type : types) bonus_array.push_back({type, 0});
    bonus_status = KUtil::textFieldToVecNumber(block("bonus_num"), kLine);
    padTo(bonus_status, wakusei_max, 1.0);

    hatten_shosai_mes = KUtil::textFieldToVecStr(block("shosai_mes"), kLine);
    padTo(hatten_shosai_mes, bonus_type_max, std::string());
    tutorial_mes = KUtil::textFieldToVecStr(block("tuto_text"), kLine);
    padTo(tutorial_mes, tutorial_max, std::string());
    douga_bairitsu = KUtil::textFieldToVecInt(block("douga_bairitsu"), kLine);
    padTo(douga_bairitsu, jewel_max - 1, 0);
    jewel_name = KUtil::textFieldToVecStr(block("jewel_name"), kLine);
    padTo(jewel_name, jewel_max, std::string());

    shapeBonuses();
    // Cycles are written in whole seconds and held in milliseconds.
    for (int32_t i = 1; i <= jewel_max; ++i)
        jewel_init_byousu[i] = KUtil::toInt32(static_cast<double>(jewel_init_byousu[i]) * 1000.0);
}

void ProTables::loadPlanetLines(const TextMastaBlocks& blocks) {
    wakusei_kaihou_line = toIntRows(blocks.text("kaihou_line"));
    wakusei_kaihou_stage = toIntRows(blocks.text("kaihou_waku"));
    wakusei_kaihou_rot = toIntRows(blocks.text("kaihou_line_rotation"));
    for (int32_t p = 1; p <= wakusei_max; ++p) {
        size_t m = std::min({wakusei_kaihou_line[p].size(), wakusei_kaihou_stage[p].size(),
                             wakusei_kaihou_rot[p].size()});
        wakusei_kaihou_line[p].resize(m);
        wakusei_kaihou_stage[p].resize(m);
        wakusei_kaihou_rot[p].resize(m);
    }
}

void ProTables::shapeBonuses() {
    // Each planet's ordinal among the planets of its type.
    std::vector<int32_t> counter(bonus_type_max + 1, 1);
    for (int32_t p = 1; p <= wakusei_max; ++p) {
        BonusPlace& place = bonus_array[p];
        if (!bonusListFor(place.type)) continue;
        place.ordinal = counter[place.type]++;
    }

    // Slot j of a type's list: the multiplier of the j-th planet of that type.
    for (int32_t t = 1; t < bonus_type_max; ++t) bonusListFor(t)->assign(static_cast<size_t>(wakusei_max) + 1, 0.0);
    std::fill(counter.begin(), counter.end(), 1);
    size_t planets = std::min(bonus_status.size() - 1, static_cast<size_t>(wakusei_max));
    for (size_t p = 1; p <= planets; ++p) {
        int32_t type = bonus_array[p].type;
        std::vector<double>* list = bonusListFor(type);
        if (!list) continue;
        (*list)[static_cast<size_t>(counter[type]++)] = bonus_status[p];
    }
    for (int32_t t = 1; t < bonus_type_max; ++t) bonusListFor(t)->resize(static_cast<size_t>(counter[t]));
}

std::vector<double>* ProTables::bonusListFor(int32_t type) {
    switch (type) {
    case 1: return &bonus_tap;
    case 2: return &bonus_baburu_gem;
    case 3: return &bonus_baburu_auto;
    case 4: return &bonus_baburu_seisan;
    case 5: return &bonus_get;
    case 6: return &bonus_shutugen_auto;
    case 7: return &bonus_shutugen_gold;
    case 8: return &bonus_shutugen_speed;
    default: return nullptr;
    }
}

const std::vector<double>* ProTables::bonusList(int32_t type) const {
    return const_cast<ProTables*>(this)->bonusListFor(type);
}

}  // namespace tnd
