#pragma once
// STUB (scene branch only).
#include <cstdint>
#include "engine/art/ArtClip.h"
namespace tnd {
class Gauge : public ArtClip {
public:
    void _set(int32_t, double, double) {}
    void _play_loop(double) {}
};
}  // namespace tnd
