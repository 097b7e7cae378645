#pragma once

#include <cstdint>
#include <string>

#include "core/GameConstants.h"
#include "economy/ProTables.h"
#include "engine/data/Value.h"

namespace tnd {

// The balance object: the balance tables, the bonus stats that the bought
// planets give, a mirror of the point total, the economy formulas (cycle,
// value, level cost) and the texts built from them. One instance lives for
// the whole run. It reads the save record (`ini`, `shoji_point`, `lv`,
// `getBonus`, `wakusei_kaihou`) through the reference it is given, so the
// record must outlive it.
class Pro : public ProTables {
public:
    static constexpr int32_t rank_up = game::rank_up;
    static constexpr int32_t max_lv = game::max_lv;
    static constexpr double max_point = game::maxPoints;
    static constexpr const char* money_color = "#33FFFF";

    Pro(const TextMastaBlocks& blocks, Value& record);

    // Bonus stats back to their defaults; then, in bonus_set, multiplied by
    // the bonuses of the bought planets in planet order.
    void bonus_reset();
    void bonus_set();

    // Jewel formulas, jewel no 1..18.
    double houseki_sec(int32_t no) const;    // cycle in ms: base / 2^rank steps
    double houseki_kachi(int32_t no) const;  // item factors times all_bairitsu
    double houseki_point(int32_t no) const;
    double houseki_nextExp(int32_t no) const;
    double houseki_open(int32_t no) const;
    // Cost of the level-up from `lv` to lv + 1; the largest float at max_lv.
    double lvup_kakaku(int32_t no, int32_t lv) const;
    // The jewel's level in the save record (1 when missing).
    int32_t saved_lv(int32_t no) const;
    // Rank shown for a level: 1 at levels 1..19, 2 at 20..39 ...
    static int32_t rank(int32_t lv);

    // Time away in ms: now - saved, 0 when nothing was saved (0 or not a
    // finite time).
    double game_scene_back_timer(double now, double saved) const;
    void scene_change_timer(double now);

    // Bonus texts for a type 1..9 and its ordinal. shosai_mes keeps its
    // result in hatten_text for the share text.
    std::string shosai_mes(int32_t type, int32_t ordinal);
    std::string _joushou_bairitsu(int32_t type, int32_t ordinal) const;
    static std::string multiplierText(double m);

    // Log and share texts.
    std::string _gem_text_get() const;
    std::string _auto_text_get_log() const;
    std::string _gold_text_get() const;
    std::string _tweet_text_rankup(int32_t no, int32_t rank) const;
    std::string _tweet_text_hatten() const;

    // Header text: digits and the unit letter in money_color as rich text.
    std::string getMoneyString(double value) const;
    // The same text appended to `out`: a caller that keeps its string shows
    // a new amount without allocating.
    void appendMoneyString(double value, std::string& out) const;

    // Progress stages: the current one, and the one just reached (or 0).
    int32_t shinkoudo_heri_game() const;
    int32_t shinkoudo_ike_game() const;
    int32_t shinkoudo_chara_game() const;
    int32_t _shinkoudo_heri() const;
    int32_t _shinkoudo_ike() const;
    int32_t _shinkoudo_chara() const;

    Value& record;

    double shoji_point = 0;
    double myTap_point = 1;
    double baburu_gem = 5;
    double baburu_auto = 60;
    int32_t baburu_super = 2;
    double all_bairitsu = 1;
    int32_t baburu_auto_shutugen = 4;
    int32_t baburu_gold_shutugen = 3;
    int32_t baburu_shutugen_speed = 1;
    int32_t wakuseiKazu = 0;
    std::string hatten_text;
    double scene_change_time = 0;  // ms of the last scene change (not saved)

private:
    void applyBonus(int32_t type, double m);
    double bonusMultiplier(int32_t type, int32_t ordinal) const;
};

}  // namespace tnd
