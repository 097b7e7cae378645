#include "economy/GetPoint.h"

#include <cassert>
#include <cmath>

#include "core/Record.h"
#include "economy/Pro.h"
#include "engine/data/Value.h"

namespace tnd {

GetPoint::GetPoint(Pro& pro, Value& record)
    : point_keisan(static_cast<size_t>(all_jewel_length) + 1, GetPointKeisan(pro, record)),
      pro_(pro),
      record_(record) {}

const GetPointKeisan& GetPoint::clock(int32_t no) const {
    assert(no >= 1 && static_cast<size_t>(no) < point_keisan.size() &&
           "GetPoint: jewel number out of range, or the clocks were released");
    return point_keisan[static_cast<size_t>(no)];
}

GetPointKeisan& GetPoint::clock(int32_t no) {
    assert(no >= 1 && static_cast<size_t>(no) < point_keisan.size() &&
           "GetPoint: jewel number out of range, or the clocks were released");
    return point_keisan[static_cast<size_t>(no)];
}

void GetPoint::_set(double now, double away) {
    const RecordView saved(record_);
    for (int32_t i = 1; i <= clocks(); ++i) {
        double carry = away + saved.at(rec::timer, static_cast<size_t>(i));
        // An unreadable saved time would stop the clock for good: start over.
        if (!std::isfinite(carry)) carry = 0;
        clock(i)._set(i, now, carry);
        clock(i).get_now_keisan();
    }
}

double GetPoint::_play_loop(double now) {
    double sum = 0;
    for (int32_t i = 1; i <= clocks(); ++i)
        if (kaihou(i)) sum += game_play_loop(now, i);
    return sum;
}

double GetPoint::game_play_loop(double now, int32_t no) {
    GetPointKeisan& k = clock(no);
    double cycles = k.CntUp(now);
    return cycles == 0 ? 0 : k.get_now_point * cycles;
}

double GetPoint::houti_get_point(double now) {
    double sum = 0;
    for (int32_t i = 1; i <= clocks(); ++i) {
        if (!kaihou(i)) continue;
        double cycles = clock(i).HouchiCntUp(now);
        if (cycles != 0) sum += clock(i).get_now_point * cycles;
    }
    return sum;
}

double GetPoint::_all_byou_get() const {
    double sum = 0;
    for (int32_t i = 1; i <= clocks(); ++i)
        if (kaihou(i)) sum += clock(i).get_now_point * clock(i).byou_bairitsu;
    return sum;
}

double GetPoint::_douga_re_get() const {
    int32_t u = kaihouKazu();
    if (u == 0) return 0;
    return _all_byou_get() * (7200 + pro_.douga_bairitsu[static_cast<size_t>(u - 1)]);
}

void GetPoint::gamen_idou(double now) {
    for (int32_t i = 1; i <= clocks(); ++i)
        if (kaihou(i)) clock(i)._gamen_idou_save(now);
}

void GetPoint::_delete() {
    point_keisan.clear();
    point_keisan.shrink_to_fit();
}

void GetPoint::kaihou_init(int32_t no, double now) { clock(no)._reset(now); }

void GetPoint::child_lvup(int32_t no) { clock(no).myLvup(); }

double GetPoint::update_get_now_point(int32_t no) { return clock(no).get_now_keisan(); }

double GetPoint::get_now_point(int32_t no) const { return clock(no).get_now_point; }
int32_t GetPoint::get_lv(int32_t no) const { return clock(no).now_lv; }
double GetPoint::byou_bairitsu(int32_t no) const { return clock(no).byou_bairitsu; }
double GetPoint::before_byou_bairitsu(int32_t no) const { return clock(no).before_byou_bairitsu; }

Value& GetPoint::kaihouFlg() { return record_[rec::kaihouFlg.name]; }

bool GetPoint::kaihou(int32_t no) const { return RecordView(record_).at(rec::kaihouFlg, static_cast<size_t>(no)) != 0; }

int32_t GetPoint::kaihouKazu() const {
    int32_t u = 0;
    for (int32_t i = 1; i <= all_jewel_length; ++i)
        if (kaihou(i)) ++u;
    return u;
}

}  // namespace tnd
