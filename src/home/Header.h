#pragma once
// STUB (scene branch only).
#include <cstdint>
#include "engine/art/ArtClip.h"
namespace tnd {
class Header : public ArtClip {
public:
    void _set(double, int32_t) {}
    void play_loop(double, double, int32_t) {}
    void point_update(double p) { shown = p; }
    void get_one_seconds(double) {}
    void _tuto_loop(int32_t s) { tuto = s; }
    void _tuto_end(int32_t) {}
    void _delete() {}
    double shown = 0;
    int32_t tuto = 0;
    int32_t mireruFlg = 0;
};
}  // namespace tnd
