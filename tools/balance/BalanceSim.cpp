#include "BalanceSim.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/Record.h"
#include "economy/KUtil.h"
#include "save/SaveRecord.h"

namespace tnd {

namespace {

constexpr double kEpochMs = 1.7e12;  // any wall time: only differences count
constexpr double kDay = 86400;
constexpr int32_t kJewels = game::maxHouseki;
constexpr int32_t kPlanets = game::wakusei_kazu;
constexpr int32_t kItems = game::maxItem;

// A first-start record, seeded as the game seeds it.
Value seededRecord() {
    Value r = Value::emptyDict();
    SaveRecord::seed(r);
    return r;
}

// Play time as people read it: seconds, minutes or hours.
std::string playTime(double seconds) {
    char buf[32];
    if (seconds < 120) std::snprintf(buf, sizeof buf, "%.0f s", seconds);
    else if (seconds < 7200) std::snprintf(buf, sizeof buf, "%.0f min", seconds / 60);
    else std::snprintf(buf, sizeof buf, "%.1f h", seconds / 3600);
    return buf;
}

std::string amount(double v) { return KUtil::numberFormat_marumeGosa_str(v); }

}  // namespace

BalanceSim::BalanceSim(const TextMastaBlocks& blocks, const PlayerModel& player)
    : player_(player), record_(seededRecord()), pro_(blocks, record_) {}

void BalanceSim::run() {
    double length = player_.hoursPerDay * 3600 / player_.sessionsPerDay;
    double gap = kDay / player_.sessionsPerDay;
    for (int day = 0; day < player_.days && !finished_; ++day) {
        for (int s = 0; s < player_.sessionsPerDay && !finished_; ++s) session(day * kDay + s * gap, length);
        days_.push_back({day + 1, played_, points_, income(), 0, levelsTotal(), itemsBought(), pro_.wakuseiKazu});
        for (int32_t i = 1; i <= kJewels; ++i)
            if (flag(i) != 0) ++days_.back().jewels;
    }
}

void BalanceSim::session(double start, double length) {
    t_ = start;
    double now = kEpochMs + t_ * 1000;
    // A scene is built: its clocks carry the time away and pay idle earnings.
    clocks_ = std::make_unique<GetPoint>(pro_, record_);
    clocks_->_set(now, pro_.game_scene_back_timer(now, RecordView(record_).get(rec::backTime)));
    double idle = clocks_->houti_get_point(now);
    largestPayout_ = std::max(largestPayout_, idle);
    points_ = std::min(points_ + idle, Pro::max_point);
    for (double s = 0; s < length && !finished_; ++s) {
        t_ = start + s + 1;
        played_ += 1;
        step(kEpochMs + t_ * 1000);
    }
    now = kEpochMs + t_ * 1000;
    clocks_->gamen_idou(now);
    Record(record_).set(rec::backTime, now);
    Record(record_).set(rec::shoji_point, points_);
}

void BalanceSim::step(double nowMs) {
    double produced = clocks_->_play_loop(nowMs);
    double gold = 1 + (pro_.baburu_super - 1) * goldShare();
    double taps = player_.tapsPerSecond * pro_.myTap_point;
    double bubbles = income() - clocks_->_all_byou_get() * gold - taps;
    points_ += produced * gold + taps + std::max(bubbles, 0.0);
    bool videoShown = Record(record_).at(rec::kaihouFlg, 1) != 0;
    for (int32_t i = 1; i <= kJewels; ++i) largestPayout_ = std::max(largestPayout_, clocks_->get_now_point(i));
    if (player_.watchVideos && videoShown && nowMs - lastVideo_ >= 1200000) {
        double video = clocks_->_douga_re_get();
        largestPayout_ = std::max(largestPayout_, video);
        points_ += video;
        lastVideo_ = nowMs;
    }
    points_ = std::min(points_, Pro::max_point);
    buy();
}

double BalanceSim::jewelRate(int32_t no) const {
    return pro_.houseki_point(no) * lv(no) * pro_.houseki_kachi(no) * 1000 / pro_.houseki_sec(no);
}

double BalanceSim::bubbleRate() const {
    // Bubbles run once a jewel is found and a planet is developed.
    if (flag(1) == 0 || pro_.wakuseiKazu == 0) return 0;
    int32_t interval = std::max(1, 30 / std::max(1, pro_.baburu_shutugen_speed) * 24);
    return (24 + 48 * player_.tapsPerSecond) / (interval + 1);
}

double BalanceSim::goldShare() const {
    double gold = std::min(30, std::max(0, pro_.baburu_gold_shutugen)) / 30.0;
    return std::min(1.0, bubbleRate() * gold * 30);
}

double BalanceSim::income() const {
    double production = 0;
    for (int32_t i = 1; i <= kJewels; ++i)
        if (flag(i) != 0) production += jewelRate(i);
    int32_t gold = std::min(30, std::max(0, pro_.baburu_gold_shutugen));
    int32_t autos = std::min(30 - gold, std::max(0, pro_.baburu_auto_shutugen));
    double gems = (30 - gold - autos) / 30.0;
    double b = bubbleRate();
    double tap = pro_.myTap_point;
    double taps = player_.tapsPerSecond * tap;
    double bubbles = b * (gems * tap * pro_.baburu_gem + autos / 30.0 * pro_.baburu_auto * tap);
    return production * (1 + (pro_.baburu_super - 1) * goldShare()) + taps + bubbles;
}

std::vector<BalanceSim::Option> BalanceSim::options() {
    std::vector<Option> out;
    double base = income();
    // A level or an item changes one jewel's rate only (times the gold share).
    double gold = 1 + (pro_.baburu_super - 1) * goldShare();
    for (int32_t i = 1; i <= kJewels; ++i) {
        size_t no = static_cast<size_t>(i);
        if (flag(i) == 0) {
            out.push_back({Kind::Unlock, i, 0, pro_.houseki_open(i), jewelRate(i) * gold});
            break;  // jewels are found one after another
        }
        double rate = jewelRate(i);
        int32_t l = lv(i);
        if (l < Pro::max_lv) {
            Record(record_).list(rec::lv)[no] = l + 1;
            out.push_back({Kind::Level, i, 0, pro_.lvup_kakaku(i, l), (jewelRate(i) - rate) * gold});
            Record(record_).list(rec::lv)[no] = l;
        }
        int32_t k = flag(i);
        if (k <= kItems) {
            Value::IntList& bought = Record(record_).list(rec::getBonus)[no].intList();
            bought[static_cast<size_t>(k)] = 1;
            out.push_back({Kind::Item, i, k, pro_.item_kakaku[no][static_cast<size_t>(k)], (jewelRate(i) - rate) * gold});
            bought[static_cast<size_t>(k)] = 0;
        }
    }
    Value::IntList& planets = Record(record_).list(rec::wakusei_kaihou);
    for (int32_t p = 1; p <= kPlanets; ++p) {
        if (planets[static_cast<size_t>(p)] != 1) continue;
        planets[static_cast<size_t>(p)] = 2;
        pro_.bonus_set();
        double gain = income() - base;
        planets[static_cast<size_t>(p)] = 1;
        pro_.bonus_set();
        out.push_back({Kind::Planet, p, 0, pro_.wakusei_kaihou_money[static_cast<size_t>(p)], gain});
    }
    return out;
}

void BalanceSim::buy() {
    // While saving up for a chosen option, look again only now and then.
    if (points_ < waitingFor_ && t_ - lastLook_ < 30) return;
    lastLook_ = t_;
    waitingFor_ = 0;
    for (int guard = 0; guard < 100000; ++guard) {
        std::vector<Option> all = options();
        double inc = income();
        const Option* pick = nullptr;
        // Trifles first, then the best gain for its cost within reach.
        for (const Option& o : all)
            if (o.cost <= inc * player_.cheapSeconds && (!pick || o.cost < pick->cost)) pick = &o;
        double reach = points_ + inc * player_.horizonSeconds;
        if (!pick) {
            for (const Option& o : all)
                if (o.cost <= reach && (!pick || o.gain / o.cost > pick->gain / pick->cost)) pick = &o;
        }
        if (!pick) {
            for (const Option& o : all)
                if (std::isfinite(o.cost) && (!pick || o.cost < pick->cost)) pick = &o;
        }
        if (!pick) return;
        if (pick->cost > points_) {
            waitingFor_ = pick->cost;
            return;
        }
        apply(*pick);
        if (everythingBought()) {
            finished_ = true;
            note("**everything bought**");
            return;
        }
    }
}

void BalanceSim::apply(const Option& o) {
    points_ -= o.cost;
    largestCost_ = std::max(largestCost_, o.cost);
    size_t no = static_cast<size_t>(o.no);
    double now = kEpochMs + t_ * 1000;
    switch (o.kind) {
    case Kind::Unlock:
        clocks_->kaihou_init(o.no, now);
        Record(record_).list(rec::kaihouFlg)[no] = 1;
        note("jewel " + std::to_string(o.no) + " " + pro_.jewel_name[no] + " found");
        return;
    case Kind::Level:
        Record(record_).list(rec::lv)[no] = lv(o.no) + 1;
        clocks_->child_lvup(o.no);
        if (lv(o.no) == Pro::max_lv) note("jewel " + std::to_string(o.no) + " at level 1000");
        return;
    case Kind::Item:
        Record(record_).list(rec::getBonus)[no].intList()[static_cast<size_t>(o.sub)] = 1;
        Record(record_).list(rec::kaihouFlg)[no] = o.sub + 1;
        clocks_->update_get_now_point(o.no);
        note("item " + std::to_string(o.sub) + " of jewel " + std::to_string(o.no));
        return;
    case Kind::Planet: {
        Value::IntList& planets = Record(record_).list(rec::wakusei_kaihou);
        planets[no] = 2;
        for (size_t c = 1; c < pro_.wakusei_kaihou_stage[no].size(); ++c) {
            int32_t w = pro_.wakusei_kaihou_stage[no][c];
            if (w >= 1 && w <= kPlanets && planets[static_cast<size_t>(w)] == 0) planets[static_cast<size_t>(w)] = 1;
        }
        pro_.bonus_set();
        for (int32_t i = 1; i <= kJewels; ++i) clocks_->update_get_now_point(i);
        BonusPlace place = pro_.bonus_array[no];
        note("planet " + std::to_string(o.no) + " (" + pro_._joushou_bairitsu(place.type, place.ordinal) + ", type " +
             std::to_string(place.type) + ")");
        return;
    }
    }
}

void BalanceSim::note(const std::string& what) { events_.push_back({t_, played_, what, points_, income()}); }

bool BalanceSim::everythingBought() const {
    for (int32_t i = 1; i <= kJewels; ++i)
        if (lv(i) < Pro::max_lv || flag(i) <= kItems) return false;
    return pro_.wakuseiKazu == kPlanets;
}

int32_t BalanceSim::lv(int32_t no) const { return pro_.saved_lv(no); }

int32_t BalanceSim::flag(int32_t no) const { return RecordView(record_).at(rec::kaihouFlg, static_cast<size_t>(no)); }

int BalanceSim::itemsBought() const {
    int n = 0;
    for (int32_t i = 1; i <= kJewels; ++i) n += std::max(0, flag(i) - 1);
    return n;
}

int BalanceSim::levelsTotal() const {
    int n = 0;
    for (int32_t i = 1; i <= kJewels; ++i)
        if (flag(i) != 0) n += lv(i);
    return n;
}

void BalanceSim::print(std::ostream& out) const {
    out << "Player: " << player_.tapsPerSecond << " taps/s, " << player_.hoursPerDay << " h a day in "
        << player_.sessionsPerDay << " sessions, videos " << (player_.watchVideos ? "on" : "off") << ".\n\n";
    out << "## Events\n\n| day | played | what | points | income/s |\n|---|---|---|---|---|\n";
    for (const Event& e : events_) {
        out << "| " << static_cast<int>(e.t / kDay) + 1 << " | " << playTime(e.played) << " | " << e.what << " | "
            << amount(e.points) << " | " << amount(e.income) << " |\n";
    }
    out << "\n## Days\n\n| day | played h | points | income/s | jewels | levels | items | planets |\n"
        << "|---|---|---|---|---|---|---|---|\n";
    for (const DayRow& d : days_) {
        char played[32];
        std::snprintf(played, sizeof played, "%.1f", d.played / 3600);
        out << "| " << d.day << " | " << played << " | " << amount(d.points) << " | " << amount(d.income) << " | "
            << d.jewels << " | " << d.levels << " | " << d.items << " | " << d.planets << " |\n";
    }
    out << "\n" << (finished_ ? "Everything bought." : "Not finished within the simulated days.") << "\n\n";
    out << "Dearest purchase: " << amount(largestCost_) << "; largest single payment (one cycle, idle or video): "
        << amount(largestPayout_) << "; point cap: " << amount(Pro::max_point) << ".\n";
}

}  // namespace tnd
