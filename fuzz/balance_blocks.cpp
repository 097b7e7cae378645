// Feeds arbitrary text as the sixteen balance blocks (split at NUL bytes) to
// the balance tables, then runs every formula, text and clock over them with
// all planets bought: nothing may crash or read out of range.
#include <cstdint>
#include <string>

#include "economy/GetPoint.h"
#include "economy/KUtil.h"
#include "economy/Pro.h"
#include "economy/TextMastaBlocks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string input(reinterpret_cast<const char*>(data), size);
    tnd::TextMastaBlocks blocks;
    size_t start = 0;
    for (const std::string& field : tnd::TextMastaBlocks::fieldNames()) {
        size_t end = input.find('\0', start);
        if (end == std::string::npos) end = input.size();
        blocks.set(field, input.substr(start, end - start));
        start = end < input.size() ? end + 1 : end;
    }

    tnd::Value record = tnd::Value::emptyDict();
    record["ini"] = tnd::Value(int32_t{1});
    record["wakusei_kaihou"] = tnd::Value(tnd::Value::IntList(41, 2));
    record["kaihouFlg"] = tnd::Value(tnd::Value::IntList(19, 1));
    record["lv"] = tnd::Value(tnd::Value::IntList(19, 999));
    tnd::Pro pro(blocks, record);
    for (int32_t t = -1; t <= 10; ++t)
        for (int32_t j = -1; j <= 41; ++j) pro.shosai_mes(t, j), pro._joushou_bairitsu(t, j);
    for (int32_t i = 1; i <= tnd::ProTables::jewel_max; ++i) {
        tnd::KUtil::numberFormat(pro.lvup_kakaku(i, 999));
        pro.getMoneyString(pro.houseki_open(i) * pro.houseki_kachi(i));
        pro._tweet_text_rankup(i, tnd::Pro::rank(999));
    }
    pro._gem_text_get();
    pro._auto_text_get_log();
    pro._gold_text_get();
    tnd::GetPoint clocks(pro, record);
    clocks._set(1e12, 5e6);
    clocks.houti_get_point(1e12);
    clocks._play_loop(1e12 + 1e9);
    clocks._douga_re_get();
    clocks.gamen_idou(1e12 + 2e9);
    return 0;
}
