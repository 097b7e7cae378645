#pragma once
// STUB (scene branch only).
#include <cstdint>
#include "engine/art/ArtClip.h"
namespace tnd {
class Taptree;
class Wakusei : public ArtClip {
public:
    void onArtReady() override;
    void _set(int32_t) {}
    void _mikaihou_set(int32_t) {}
    void play_loop() {}
    void _delete() {}
    Taptree* tree = nullptr;
};
}  // namespace tnd
