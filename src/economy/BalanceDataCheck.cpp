#include "economy/BalanceDataCheck.h"

#include <cmath>
#include <set>
#include <vector>

#include "economy/KUtil.h"
#include "economy/MyUtil.h"
#include "economy/Pro.h"
#include "engine/data/Diagnostics.h"

namespace tnd {

namespace {

constexpr int32_t kLines = 47;

// Reads one block of the folder and reports against its file.
class BlockCheck {
public:
    BlockCheck(const TextMastaBlocks& blocks, const std::string& dir, const std::string& field, Diagnostics& out)
        : file_(dir + "/" + field + ".txt"), text_(blocks.text(field)), out_(out) {
        // Leading blank lines are trimmed away; entry i sits on file line i + lead.
        for (char c : text_) {
            if (c == '\r') ++lead_;
            else if (c != ' ' && c != '\n') break;
        }
    }

    // The entries (slot 1 on); reports a count below `needed`.
    std::vector<std::string> entries(int32_t needed) {
        std::vector<std::string> e = MyUtil::textFieldToArray(text_, "\r");
        if (static_cast<int32_t>(e.size()) - 1 < needed)
            out_.error(file_, 0, "needs " + std::to_string(needed) + " entries, has " + std::to_string(e.size() - 1));
        else if (static_cast<int32_t>(e.size()) - 1 > needed)
            out_.warning(file_, line(needed + 1), "entries beyond " + std::to_string(needed) + " are never read");
        return e;
    }

    // Rows of cells (slot 1 on), with the same count check as entries().
    std::vector<std::vector<std::string>> rows(int32_t needed) {
        entries(needed);
        return MyUtil::textFieldToArrayArray(text_, ",");
    }

    // A number within [low, high], or an error on its line.
    void number(const std::string& piece, size_t index, double low, double high) {
        double v = KUtil::parseNumber(piece);
        if (std::isnan(v)) {
            out_.error(file_, line(index), "'" + piece + "' is not a number");
        } else if (!(v >= low && v <= high)) {
            out_.error(file_, line(index), "'" + piece + "' is out of range " + KUtil::plainNumber(low) + ".." +
                                               KUtil::plainNumber(high));
        }
    }

    void numbers(const std::vector<std::string>& e, double low, double high) {
        for (size_t i = 1; i < e.size(); ++i) number(e[i], i, low, high);
    }

    void error(size_t index, const std::string& message) { out_.error(file_, line(index), message); }

private:
    // Index 0 stands for the whole block: no line.
    int line(size_t index) const { return index == 0 ? 0 : static_cast<int>(index) + lead_; }

    std::string file_;
    const std::string& text_;
    Diagnostics& out_;
    int lead_ = 0;
};

void checkJewels(const TextMastaBlocks& blocks, const std::string& dir, Diagnostics& out) {
    const int32_t n = ProTables::jewel_max;
    BlockCheck open(blocks, dir, "open_cnt", out);
    std::vector<std::string> costs = open.entries(n);
    open.numbers(costs, 1, Pro::max_point);
    if (costs.size() > 1 && KUtil::parseNumber(costs[1]) > 10) open.error(1, "the first jewel must cost at most 10");
    BlockCheck point(blocks, dir, "init_point", out);
    point.numbers(point.entries(n), 0, Pro::max_point);
    BlockCheck cycle(blocks, dir, "init_byousu", out);
    cycle.numbers(cycle.entries(n), 1, 2147483);
    BlockCheck growth(blocks, dir, "init_bairitsu", out);
    growth.numbers(growth.entries(n), 1000, 2147483647);
    BlockCheck items(blocks, dir, "item_kakaku", out);
    std::vector<std::vector<std::string>> rows = items.rows(n);
    for (size_t j = 1; j < rows.size(); ++j) {
        if (rows[j].size() - 1 != static_cast<size_t>(ProTables::item_max))
            items.error(j, "needs 5 prices, has " + std::to_string(rows[j].size() - 1));
        for (size_t k = 1; k < rows[j].size(); ++k) items.number(rows[j][k], j, 1, Pro::max_point);
    }
    BlockCheck names(blocks, dir, "jewel_name", out);
    names.entries(n);
    BlockCheck video(blocks, dir, "douga_bairitsu", out);
    video.numbers(video.entries(n - 1), 0, 2147483647);
}

// Every line number once, far ends that are planets, every planet reachable.
void checkMap(const TextMastaBlocks& blocks, const std::string& dir, Diagnostics& out) {
    const int32_t n = ProTables::wakusei_max;
    BlockCheck lineBlock(blocks, dir, "kaihou_line", out);
    BlockCheck wakuBlock(blocks, dir, "kaihou_waku", out);
    BlockCheck rotBlock(blocks, dir, "kaihou_line_rotation", out);
    std::vector<std::vector<std::string>> lines = lineBlock.rows(n);
    std::vector<std::vector<std::string>> waku = wakuBlock.rows(n);
    std::vector<std::vector<std::string>> rot = rotBlock.rows(n);
    std::set<int32_t> drawn;
    std::vector<std::vector<int32_t>> next(static_cast<size_t>(n) + 1);
    for (size_t p = 1; p < lines.size() && p <= static_cast<size_t>(n); ++p) {
        if (p >= waku.size() || p >= rot.size() || waku[p].size() != lines[p].size() || rot[p].size() != lines[p].size()) {
            lineBlock.error(p, "planet " + std::to_string(p) + ": the three line tables differ in length");
            continue;
        }
        for (size_t c = 1; c < lines[p].size(); ++c) {
            lineBlock.number(lines[p][c], p, 1, kLines);
            wakuBlock.number(waku[p][c], p, 1, n);
            rotBlock.number(rot[p][c], p, -360, 360);
            int32_t line = KUtil::toInt32(KUtil::parseNumber(lines[p][c]));
            if (!drawn.insert(line).second) lineBlock.error(p, "line " + std::to_string(line) + " is drawn twice");
            next[p].push_back(KUtil::toInt32(KUtil::parseNumber(waku[p][c])));
        }
    }
    for (int32_t l = 1; l <= kLines; ++l)
        if (!drawn.count(l)) lineBlock.error(0, "line " + std::to_string(l) + " is drawn by no planet");

    std::vector<bool> reached(static_cast<size_t>(n) + 1, false);
    std::vector<int32_t> todo{1};
    reached[1] = true;
    while (!todo.empty()) {
        int32_t p = todo.back();
        todo.pop_back();
        for (int32_t w : next[static_cast<size_t>(p)]) {
            if (w < 1 || w > n || reached[static_cast<size_t>(w)]) continue;
            reached[static_cast<size_t>(w)] = true;
            todo.push_back(w);
        }
    }
    for (int32_t p = 2; p <= n; ++p)
        if (!reached[static_cast<size_t>(p)])
            wakuBlock.error(0, "planet " + std::to_string(p) + " cannot be reached from planet 1");
}

void checkPlanets(const TextMastaBlocks& blocks, const std::string& dir, Diagnostics& out) {
    const int32_t n = ProTables::wakusei_max;
    BlockCheck money(blocks, dir, "kaihou_money", out);
    money.numbers(money.entries(n), 1, Pro::max_point);
    BlockCheck lock(blocks, dir, "kaihou_lock_no", out);
    lock.numbers(lock.entries(n), 1, 2147483647);
    BlockCheck types(blocks, dir, "bonus_check", out);
    types.numbers(types.entries(n), 1, ProTables::bonus_type_max);
    BlockCheck multipliers(blocks, dir, "bonus_num", out);
    multipliers.numbers(multipliers.entries(n), 1, 1e300);
    BlockCheck descriptions(blocks, dir, "shosai_mes", out);
    descriptions.entries(ProTables::bonus_type_max);
    BlockCheck tutorial(blocks, dir, "tuto_text", out);
    tutorial.entries(ProTables::tutorial_max);
}

}  // namespace

void checkBalanceData(const std::string& assetDir, Diagnostics& out) {
    std::string dir = assetDir + "/text";
    TextMastaBlocks blocks = TextMastaBlocks::fromFolder(dir, out);
    checkJewels(blocks, dir, out);
    checkMap(blocks, dir, out);
    checkPlanets(blocks, dir, out);

    // The last level-up of every jewel must stay within the point cap.
    Value record = Value::emptyDict();
    Pro pro(blocks, record);
    BlockCheck growth(blocks, dir, "init_bairitsu", out);
    for (int32_t i = 1; i <= ProTables::jewel_max; ++i) {
        double cost = pro.lvup_kakaku(i, Pro::max_lv - 1);
        if (cost > Pro::max_point)
            growth.error(static_cast<size_t>(i), "jewel " + std::to_string(i) + ": the last level costs " +
                                                     KUtil::plainNumber(cost) + ", above the point cap");
    }
}

}  // namespace tnd
