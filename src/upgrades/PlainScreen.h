#pragma once

#include <cstdint>

#include "home/GameTypeScene.h"

namespace tnd {

class Btn_pop;

// A main screen that for now shows its background and the bottom bar: the
// strengthen and options screens until their own work arrives. Leaving it
// flushes the record; it earns nothing itself, so the home screen pays the
// time spent here as time away.
class PlainScreen : public GameTypeScene {
public:
    explicit PlainScreen(int32_t sceneNumber) : sceneNumber_(sceneNumber) {}

    void onArtReady() override;
    void _start() override;
    void _remove() override;
    void _delete() override;
    void _chudan() override { gamen_idou_shori(0); }
    void gamen_idou_shori(int32_t get_stat = 0) override;

private:
    int32_t sceneNumber_;
    Btn_pop* pop_btn_ = nullptr;
};

}  // namespace tnd
