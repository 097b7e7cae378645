#include "economy/Pro.h"

#include <cassert>
#include <cmath>
#include <limits>

#include "core/Record.h"
#include "economy/KUtil.h"

namespace tnd {

namespace {

[[maybe_unused]] bool validJewel(int32_t no) { return no >= 1 && no <= ProTables::jewel_max; }

// Highest stage whose threshold the count has reached; 1 below all.
int32_t stageReached(const std::vector<int32_t>& table, int32_t count) {
    for (size_t s = table.size() - 1; s >= 2; --s)
        if (count >= table[s]) return static_cast<int32_t>(s);
    return 1;
}

// The stage whose threshold the count equals; 0 when none.
int32_t stageJustReached(const std::vector<int32_t>& table, int32_t count) {
    for (size_t s = table.size() - 1; s >= 2; --s)
        if (count == table[s]) return static_cast<int32_t>(s);
    return 0;
}

}  // namespace

Pro::Pro(const TextMastaBlocks& blocks, Value& record) : ProTables(blocks), record(record) {
    if (RecordView(record).get(rec::ini) == 0) {
        shoji_point = 0;
        bonus_reset();
        return;
    }
    double saved = RecordView(record).get(rec::shoji_point);
    // A negative or unreadable total starts from nothing.
    shoji_point = saved > 0 ? saved : 0;
    bonus_set();
}

void Pro::bonus_reset() {
    myTap_point = 1;
    baburu_gem = 5;
    baburu_auto = 60;
    baburu_super = 2;
    all_bairitsu = 1;
    baburu_auto_shutugen = 4;
    baburu_gold_shutugen = 3;
    baburu_shutugen_speed = 1;
    // hatten_text is kept: the share text after a purchase (which recomputes
    // the bonuses) quotes the description the buy popup showed.
}

void Pro::bonus_set() {
    bonus_reset();
    wakuseiKazu = 0;
    const RecordView saved(record);
    for (int32_t p = 1; p <= wakusei_max; ++p) {
        if (saved.at(rec::wakusei_kaihou, static_cast<size_t>(p)) != game::wakuseiBought) continue;
        ++wakuseiKazu;
        const BonusPlace& place = bonus_array[static_cast<size_t>(p)];
        applyBonus(place.type, bonusMultiplier(place.type, place.ordinal));
    }
}

void Pro::applyBonus(int32_t type, double m) {
    // Integer stats are truncated (and wrap at 32 bits) after each step.
    auto scaleInt = [m](int32_t& stat) { stat = KUtil::toInt32(static_cast<double>(stat) * m); };
    switch (type) {
    case 1: myTap_point *= m; break;
    case 2: baburu_gem *= m; break;
    case 3: baburu_auto *= m; break;
    case 4: scaleInt(baburu_super); break;
    case 5: all_bairitsu *= m; break;
    case 6: scaleInt(baburu_auto_shutugen); break;
    case 7: scaleInt(baburu_gold_shutugen); break;
    case 8: scaleInt(baburu_shutugen_speed); break;
    default: break;  // type 9 and missing entries multiply nothing
    }
}

double Pro::bonusMultiplier(int32_t type, int32_t ordinal) const {
    const std::vector<double>* list = bonusList(type);
    if (!list || ordinal < 1 || static_cast<size_t>(ordinal) >= list->size()) return 1.0;
    return (*list)[static_cast<size_t>(ordinal)];
}

int32_t Pro::saved_lv(int32_t no) const { return RecordView(record).at(rec::lv, static_cast<size_t>(no), 1); }

double Pro::houseki_sec(int32_t no) const {
    assert(validJewel(no) && "houseki_sec: jewel number out of range");
    int32_t r = static_cast<int32_t>(std::floor(saved_lv(no) / static_cast<double>(rank_up)));
    return std::ldexp(static_cast<double>(jewel_init_byousu[static_cast<size_t>(no)]), -r);
}

double Pro::houseki_kachi(int32_t no) const {
    assert(validJewel(no) && "houseki_kachi: jewel number out of range");
    static const double itemFactor[] = {0, 2, 5, 10, 20, 50};
    const RecordView saved(record);
    double k = 1;
    for (int32_t item = 1; item <= item_max; ++item)
        if (saved.at(rec::getBonus, static_cast<size_t>(no), static_cast<size_t>(item)) == 1) k *= itemFactor[item];
    return k * all_bairitsu;
}

double Pro::houseki_point(int32_t no) const {
    assert(validJewel(no) && "houseki_point: jewel number out of range");
    return jewel_init_point[static_cast<size_t>(no)];
}

double Pro::houseki_nextExp(int32_t no) const {
    assert(validJewel(no) && "houseki_nextExp: jewel number out of range");
    return jewel_init_bairitsu[static_cast<size_t>(no)];
}

double Pro::houseki_open(int32_t no) const {
    assert(validJewel(no) && "houseki_open: jewel number out of range");
    return open_point[static_cast<size_t>(no)];
}

double Pro::lvup_kakaku(int32_t no, int32_t lv) const {
    if (lv >= max_lv) return std::numeric_limits<double>::max();
    return std::ceil(houseki_open(no) * std::pow(houseki_nextExp(no) * 0.001, lv));
}

int32_t Pro::rank(int32_t lv) { return static_cast<int32_t>(std::floor(lv / static_cast<double>(rank_up))) + 1; }

double Pro::game_scene_back_timer(double now, double saved) const {
    if (saved == 0 || !std::isfinite(saved)) saved = now;
    return now - saved;
}

void Pro::scene_change_timer(double now) { scene_change_time = now; }

std::string Pro::multiplierText(double m) {
    if (m == 1e5) return "10만배";
    if (m == 1e6) return "100만배";
    if (m == 1e7) return "1000만배";
    if (m == 1e8) return "1억배";
    if (m == 1e9) return "10억배";
    if (m == 1e15) return "1000조배";
    if (m == 1e17) return "10경배";
    return KUtil::plainNumber(m) + "배";
}

std::string Pro::_joushou_bairitsu(int32_t type, int32_t ordinal) const {
    if (type == 9) return "신비의 빛";
    return multiplierText(bonusMultiplier(type, ordinal));
}

std::string Pro::shosai_mes(int32_t type, int32_t ordinal) {
    if (type < 1 || type > bonus_type_max) {
        hatten_text.clear();
        return hatten_text;
    }
    const std::string& description = hatten_shosai_mes[static_cast<size_t>(type)];
    hatten_text = type == 9 ? description : description + " " + _joushou_bairitsu(type, ordinal);
    return hatten_text;
}

std::string Pro::_gem_text_get() const { return KUtil::numberFormatJP(myTap_point * baburu_gem); }

std::string Pro::_auto_text_get_log() const {
    return "오토 터치 " + KUtil::numberFormat_marumeGosa_str(baburu_auto / 60 * myTap_point) + "(" +
           KUtil::numberFormatJP_check(baburu_auto / 60) + "터치)/초 : 앞으로 ";
}

std::string Pro::_gold_text_get() const { return "보석의 생산량 " + std::to_string(baburu_super) + "배 : 앞으로 "; }

std::string Pro::_tweet_text_rankup(int32_t no, int32_t rank) const {
    assert(validJewel(no) && "_tweet_text_rankup: jewel number out of range");
    return jewel_name[static_cast<size_t>(no)] + "의 랭크가 " + std::to_string(rank) + "로 올랐습니다.";
}

std::string Pro::_tweet_text_hatten() const {
    return "세계수가 발전하여 신기한 현상이 일어났습니다.\r[" + hatten_text + "]";
}

std::string Pro::getMoneyString(double value) const {
    std::string text;
    appendMoneyString(value, text);
    return text;
}

void Pro::appendMoneyString(double value, std::string& out) const {
    double t = value;
    if (std::isnan(t)) t = 0;
    if (std::isinf(t)) t = t > 0 ? std::numeric_limits<double>::max() : -std::numeric_limits<double>::max();
    size_t k = 0;
    while (t / 1000 >= 1 && k < myTani.size() - 1) {
        t /= 1000;
        ++k;
    }
    const size_t start = out.size();
    if (k == 0) {
        out += KUtil::plainNumber(std::floor(t));
    } else {
        out += KUtil::plainNumber(std::floor(t * 1000) / 1000);
        const size_t point = out.find('.', start);
        if (point == std::string::npos) {
            out += ".000";
        } else if (out.size() - point < 4) {
            out.append(4 - (out.size() - point), '0');
        }
    }
    out += "<font color='";
    out += money_color;
    out += "'>";
    out += myTani[k];
    out += "</font>";
}

int32_t Pro::shinkoudo_heri_game() const { return stageReached(heri_action, wakuseiKazu); }
int32_t Pro::shinkoudo_ike_game() const { return stageReached(ike_action, wakuseiKazu); }
int32_t Pro::shinkoudo_chara_game() const { return stageReached(chara_shutugen, wakuseiKazu); }
int32_t Pro::_shinkoudo_heri() const { return stageJustReached(heri_action, wakuseiKazu); }
int32_t Pro::_shinkoudo_ike() const { return stageJustReached(ike_action, wakuseiKazu); }
int32_t Pro::_shinkoudo_chara() const { return stageJustReached(chara_shutugen, wakuseiKazu); }

}  // namespace tnd
