#include "economy/GetPointKeisan.h"

#include <cmath>
#include <limits>
#include <utility>

#include "core/Record.h"
#include "economy/Pro.h"
#include "engine/data/Value.h"

namespace tnd {

GetPointKeisan::GetPointKeisan(Pro& pro, Value& record) : pro_(pro), record_(record) {}

void GetPointKeisan::_set(int32_t no, double now, double carry) {
    myNo = no;
    time_set();
    backMs = now;
    choka = carry;
}

void GetPointKeisan::time_set() {
    before_max_byousu = max_byousu;
    before_byou_bairitsu = byou_bairitsu;
    max_byousu = pro_.houseki_sec(myNo);
    // A jewel without a usable cycle (missing or bad data) never completes one.
    byou_bairitsu = max_byousu > 0 ? 1000 / max_byousu : 0;
}

double GetPointKeisan::count(double now, double cap) {
    double elapsed = now + choka - backMs;
    if (elapsed > cap) elapsed = cap;
    time_keisan = elapsed;
    // The negated test also stops a NaN time and a cycle that is not > 0.
    if (!(max_byousu > 0) || !(elapsed >= max_byousu)) return 0;
    choka = elapsed - max_byousu;
    double cycles = 0;
    if (choka >= max_byousu) {
        cycles = std::floor(choka / max_byousu);
        choka = std::fmod(choka, max_byousu);
    }
    backMs = now;
    return cycles + 1;
}

double GetPointKeisan::CntUp(double now) { return count(now, std::numeric_limits<double>::infinity()); }

double GetPointKeisan::HouchiCntUp(double now) { return count(now, max_houchi_time); }

double GetPointKeisan::get_now_keisan() {
    if (nowPoint == 0) {
        now_lv = pro_.saved_lv(myNo);
        nowPoint = pro_.houseki_point(myNo) * now_lv;
    }
    get_now_point = nowPoint * pro_.houseki_kachi(myNo);
    return get_now_point;
}

void GetPointKeisan::myLvup() {
    now_lv = pro_.saved_lv(myNo);
    nowPoint = pro_.houseki_point(myNo) * now_lv;
    get_now_point = nowPoint * pro_.houseki_kachi(myNo);
    if (now_lv % Pro::rank_up == 0) time_set();
}

void GetPointKeisan::_gamen_idou_save(double now) {
    double elapsed = now + choka - backMs;
    Value& timer = record_[rec::timer.name];
    size_t slot = static_cast<size_t>(myNo);
    // The record keeps `timer` as a list of doubles. A plain or integer list
    // (as older saves may hold) becomes one with the same entries, so the
    // other jewels' saved cycles are not lost.
    if (timer.kind() != Value::Kind::DoubleList) {
        Value::DoubleList kept(timer.size());
        for (size_t i = 0; i < kept.size(); ++i) kept[i] = timer.doubleAt(i);
        timer = Value(std::move(kept));
    }
    Value::DoubleList& list = timer.doubleList();
    if (list.size() <= slot) list.resize(slot + 1, 0.0);
    list[slot] = elapsed;
}

void GetPointKeisan::_reset(double now) {
    backMs = now;
    choka = 0;
}

}  // namespace tnd
