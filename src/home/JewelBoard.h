#pragma once
// STUB (scene branch only): replaced by the jewel panel work.
#include <cstdint>
#include "engine/art/ArtClip.h"
namespace tnd {
class Gauge;
class JewelBoard : public ArtClip {
public:
    void onArtReady() override;
    void _set(int32_t no, int32_t lv, double sabun);
    bool lvUpJewel();
    void kaihou();
    void data_reset() {}
    void mikaihou_text_update() {}
    void play_loop() {}
    int32_t myNo = 0, kaihouFlg = 0, now_lv = 1, now_rank = 0, click_check = 0;
    double openPoint = 0, nowExp = 0;
    MovieClip* lvup = nullptr;
    MovieClip* _houseki = nullptr;
    Gauge* gauge = nullptr;
};
}  // namespace tnd
