#pragma once

#include <cstdint>
#include <vector>

#include "core/GameConstants.h"
#include "economy/GetPointKeisan.h"

namespace tnd {

class Pro;
class Value;

// The production clocks of the 18 jewels, built by each earning scene. It
// pays whole cycles live (`_play_loop`, `game_play_loop`) and for the time
// away (`houti_get_point`, three hours at most per jewel), and saves the
// unfinished cycles into the record's `timer`.
//
// Unlocks: the clocks read the record's `kaihouFlg` list in place on every
// call (`record["kaihouFlg"]`, never a copy), so an unlock written there by
// a scene, directly or through kaihouFlg(), counts from the next call on.
class GetPoint {
public:
    static constexpr int32_t all_jewel_length = game::maxHouseki;

    // Both must outlive this object.
    GetPoint(Pro& pro, Value& record);

    // Builds the clocks: clock i carries `away` plus its saved `timer` i.
    void _set(double now, double away);
    // Points of the cycles completed by all unlocked jewels up to `now`.
    double _play_loop(double now);
    // The same for jewel `no` alone.
    double game_play_loop(double now, int32_t no);
    // Idle earnings: as _play_loop with each jewel's time capped.
    double houti_get_point(double now);
    // Production per second of the unlocked jewels.
    double _all_byou_get() const;
    // Reward-video payout: production per second times the video seconds.
    double _douga_re_get() const;
    // Saves the unfinished cycle of every unlocked jewel into `timer`.
    void gamen_idou(double now);
    // Restarts the clock of a jewel being unlocked.
    void kaihou_init(int32_t no, double now);
    void child_lvup(int32_t no);
    double update_get_now_point(int32_t no);

    // Releases the clocks with the scene. After it the whole-set calls pay
    // and save nothing; asking for one jewel is a programmer error.
    void _delete();

    double get_now_point(int32_t no) const;
    int32_t get_lv(int32_t no) const;
    double byou_bairitsu(int32_t no) const;
    double before_byou_bairitsu(int32_t no) const;

    // The record's unlock list itself; a jewel counts when its entry is not 0.
    Value& kaihouFlg();
    bool kaihou(int32_t no) const;
    int32_t kaihouKazu() const;

    // Slots 1..18 are the jewels' clocks; slot 0 is unused.
    std::vector<GetPointKeisan> point_keisan;

private:
    // The last jewel with a clock: all_jewel_length, or 0 once released.
    int32_t clocks() const { return static_cast<int32_t>(point_keisan.size()) - 1; }
    const GetPointKeisan& clock(int32_t no) const;
    GetPointKeisan& clock(int32_t no);

    Pro& pro_;
    Value& record_;
};

}  // namespace tnd
