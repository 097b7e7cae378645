#pragma once

#include <cstdint>

#include "core/GameConstants.h"

namespace tnd {

class Pro;
class Value;

// The production clock of one jewel: counts the whole cycles completed since
// the last count, carries the unfinished part of a cycle (`choka`) and knows
// the jewel's points per cycle. Owned by GetPoint, one per jewel.
class GetPointKeisan {
public:
    static constexpr double max_houchi_time = game::max_houchi_time;  // idle cap: three hours, ms

    GetPointKeisan(Pro& pro, Value& record);

    // Set-up for jewel `no` at `now` with `carry` ms already run.
    void _set(int32_t no, double now, double carry);
    // Re-reads the cycle length (at set-up and on every rank-up).
    void time_set();
    // Cycles completed up to `now`; the remainder is carried.
    double CntUp(double now);
    // As CntUp, with the elapsed time capped at three hours.
    double HouchiCntUp(double now);
    // Points per cycle with the current value multiplier.
    double get_now_keisan();
    // After a level-up: new points per cycle, and the cycle on a rank-up.
    void myLvup();
    // Writes the elapsed time of the running cycle into the record's `timer`.
    void _gamen_idou_save(double now);
    // Restarts the cycle at `now` with nothing carried.
    void _reset(double now);
    double _byou_bairitsu() const { return byou_bairitsu; }
    double _before_byou_bairitsu() const { return before_byou_bairitsu; }

    int32_t myNo = 0;
    double max_byousu = 200;
    double before_max_byousu = 200;
    double byou_bairitsu = 1;
    double before_byou_bairitsu = 1;
    int32_t now_lv = 1;
    double nowPoint = 0;
    double get_now_point = 0;
    double backMs = 0;
    double choka = 0;
    double time_keisan = 0;

private:
    double count(double now, double cap);

    Pro& pro_;
    Value& record_;
};

}  // namespace tnd
