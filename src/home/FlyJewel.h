#pragma once

#include <array>
#include <cstdint>

#include "engine/art/ArtClip.h"

namespace tnd {

class Bitmap;
class BitmapDataMaster;

// The jewel lights around the tree (the planet's fly_houseki): eight groups
// of four spinning jewels, each group a clip flying one path of 531 frames.
// Groups 1 and 2 always may fly; groups 3 to 8 belong to jewels 1 to 5 and 8
// and fly only once those are unlocked. At most one group sets off every 97
// ticks, a random one that is idle.
class FlyJewel : public ArtClip {
public:
    static constexpr int32_t kGroups = 8;
    static constexpr int32_t kJewels = 4;
    static constexpr int32_t kLastFrame = 531;
    static constexpr int32_t kLaunchPause = 96;
    static constexpr int32_t kSpinPictures = 18;

    struct Group {
        MovieClip* clip = nullptr;
        int32_t kaihouFlg = 0;  // 1: may fly
        int32_t anim_flg = 0;   // 0 idle; while flying, counts the picture turns from 1
        int32_t get_frame = 2;
        std::array<Bitmap*, kJewels + 1> spin{};  // slots 1..4
    };

    void onArtReady() override;

    // The group of jewel `no` may fly (unlocked) or not (locked); other jewels have none.
    void _openFlg(int32_t no);
    void _mikaihou_set(int32_t no);
    void _play_loop();
    void _delete();

    // The group of jewel `no`, or 0.
    static int32_t groupOf(int32_t no);

    const Group& group(int32_t g) const { return groups_[static_cast<size_t>(g)]; }
    uint32_t aime_cnt = 0;

private:
    void buildGroup(int32_t g, BitmapDataMaster& pictures);
    void launch();
    void fly(Group& group, BitmapDataMaster& pictures);

    std::array<Group, kGroups + 1> groups_{};  // slots 1..8
};

}  // namespace tnd
