#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "engine/art/ArtClip.h"

namespace tnd {

class Bitmap;
class TextField;

// The result of an item purchase: the jewel with its level, its yield
// before and after, three waves of light in the jewel's colour and the
// sparkles. The shop result clip `_in` runs frames 2..137; the lights burst
// at frames 3, 13 and 22, "kekka" sounds after 3 and "kira" after 70, and OK
// shows after 118. OK closes it on the next tick; the game scene then reads
// `get_no` and `get_patan` for the log line.
class Kobetsu_kanryo : public ArtClip {
public:
    static constexpr int32_t anim_start = 2;
    static constexpr int32_t anim_end = 137;
    static constexpr int32_t kekkaAfter = 3;
    static constexpr int32_t kiraAfter = 70;
    static constexpr int32_t okAfter = 118;
    static constexpr int32_t lights = 15;
    static constexpr int32_t lightsPerWave = 5;
    static constexpr std::array<int32_t, 3> waveFrames{3, 13, 22};

    void onArtReady() override;

    // Opens for item `patan` of jewel `no` with the yields before and after, and the jewel's level.
    void _set(int32_t no, int32_t patan, double before, double after, int32_t lv);
    // One tick; true while closed.
    bool _play_loop();
    void _delete();

    bool closed() const { return close_flg == 2; }

    int32_t get_no = 0;
    int32_t get_patan = 0;
    int32_t close_flg = 2;  // 0 open, 1 OK pressed, 2 closed
    int32_t wave = 0;       // light waves shown
    MovieClip* _in = nullptr;
    MovieClip* toOk = nullptr;

private:
    void _toOk();
    void park();

    static constexpr int32_t raysPerLight = 5;
    std::array<MovieClip*, lights + 1> light_{};
    // The five rays of each light, slots [1..15][1..5].
    std::array<std::array<MovieClip*, raysPerLight + 1>, lights + 1> rays_{};
    MovieClip* icon_ = nullptr;
    TextField* lvText_ = nullptr;
    TextField* beforeText_ = nullptr;
    TextField* beforeTani_ = nullptr;
    TextField* afterText_ = nullptr;
    TextField* afterTani_ = nullptr;
    std::shared_ptr<Bitmap> gauge_;
    bool kekka_ = false;
    bool kira_ = false;
    bool okShown_ = false;
};

}  // namespace tnd
