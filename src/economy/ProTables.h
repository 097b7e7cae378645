#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/GameConstants.h"
#include "economy/TextMastaBlocks.h"

namespace tnd {

// A planet's bonus: its type (1..9) and its position among the planets of
// that type (1, 2 ...). Type 9 has no ordinal; type 0 stands for a planet
// whose block entry is missing and gives no bonus.
struct BonusPlace {
    int32_t type = 0;
    int32_t ordinal = 0;
};

// The balance tables, read once from the sixteen text blocks and fixed for
// the run: jewel values, cycles and costs, item prices, the planet graph and
// prices, planet bonuses, the video bonus and the static texts, plus the
// literal progress tables. Every list is used from slot 1.
//
// A short block never makes a later read fail: every table is padded to its
// full size, and a padded entry reads as harmless as it can: prices and
// costs +infinity (never affordable), production 0, cycle 0 (the clock then
// never completes), growth 1000, multiplier 1, lock picture 1, bonus type 0,
// texts empty, video seconds 0. The three line rows of a planet are cut to
// the shortest of them, so every line has a far end and a turn.
class ProTables {
public:
    static constexpr int32_t jewel_max = game::maxHouseki;
    static constexpr int32_t wakusei_max = game::wakusei_kazu;
    static constexpr int32_t item_max = game::maxItem;
    static constexpr int32_t bonus_type_max = 9;
    static constexpr int32_t tutorial_max = 9;

    explicit ProTables(const TextMastaBlocks& blocks);

    // The per-type multiplier list of bonus types 1..8; nullptr otherwise.
    const std::vector<double>* bonusList(int32_t type) const;

    std::vector<double> open_point;           // [1..18] unlock cost, base of the level cost
    std::vector<double> jewel_init_point;     // [1..18] points per cycle and level
    std::vector<int32_t> jewel_init_byousu;   // [1..18] cycle at rank 1, ms
    std::vector<int32_t> jewel_init_bairitsu; // [1..18] level cost growth, thousandths
    std::vector<std::vector<double>> item_kakaku;  // [1..18][1..5]
    std::vector<std::vector<int32_t>> wakusei_kaihou_line;   // [1..40][1..m] line numbers
    std::vector<std::vector<int32_t>> wakusei_kaihou_stage;  // [1..40][1..m] far-end planets
    std::vector<std::vector<int32_t>> wakusei_kaihou_rot;    // [1..40][1..m] degrees
    std::vector<double> wakusei_kaihou_money;     // [1..40]
    std::vector<int32_t> wakusei_kaihou_lock_no;  // [1..40]
    std::vector<BonusPlace> bonus_array;          // [1..40]
    std::vector<double> bonus_status;             // [1..40] multiplier by planet
    std::vector<double> bonus_tap;
    std::vector<double> bonus_baburu_gem;
    std::vector<double> bonus_baburu_auto;
    std::vector<double> bonus_baburu_seisan;
    std::vector<double> bonus_get;
    std::vector<double> bonus_shutugen_auto;
    std::vector<double> bonus_shutugen_gold;
    std::vector<double> bonus_shutugen_speed;
    std::vector<std::string> hatten_shosai_mes;  // [1..9]
    std::vector<std::string> tutorial_mes;       // [1..9]
    std::vector<int32_t> douga_bairitsu;         // [0..17], slot 0 is 0
    std::vector<std::string> jewel_name;         // [1..18]

    // Numbers of bought planets at which each progress stage begins.
    const std::vector<int32_t> heri_action{0, 0, 3, 11, 19, 23, 27, 33, 37};
    const std::vector<int32_t> ike_action{0, 0, 7, 15, 21, 25, 29, 31};
    const std::vector<int32_t> chara_shutugen{0, 0, 1, 5, 9, 13, 17};
    // Header unit letters: index k stands for 1000^k.
    const std::vector<std::string> myTani{"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
                                          "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z"};

private:
    std::vector<double>* bonusListFor(int32_t type);
    void loadPlanetLines(const TextMastaBlocks& blocks);
    void shapeBonuses();
};

}  // namespace tnd
