#pragma once
// STUB (scene branch only).
#include <cstdint>
#include "engine/art/ArtClip.h"
namespace tnd {
class Taptree : public ArtClip {
public:
    void _set(int32_t, int32_t) {}
    void _ugokasu() {}
    void tap() { ++taps; }
    void play_loop() {}
    void gold_change() {}
    void normal_change() {}
    void new_set(int32_t) {}
    void rank_up_set(int32_t, int32_t) {}
    void houseki_birth_anim_set() {}
    void _delete() {}
    int taps = 0;
};
}  // namespace tnd
