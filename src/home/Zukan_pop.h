#pragma once

#include <cstdint>

#include "engine/art/ArtClip.h"

namespace tnd {

// The jewel book of the game screen (zukan_pop), two pages on its own two
// frames. Frame 1, the discovery page: `newGetHouseki` presents a newly
// found jewel over 141 frames and then turns into the book page by itself,
// its spinning light carrying on there without a jump. Frame 2, the book
// page: the jewel `_in.houseki` turning half a degree a tick before its
// light, and its name and description (`setsumei`, one frame per jewel)
// with OK, the only way to close the popup. Parked at x = -3000 while closed.
class Zukan_pop : public ArtClip {
public:
    static constexpr int32_t _anim_max_effect1 = 141;  // last frame of the discovery
    static constexpr double startAngle = 28;           // the book page's jewel as it opens
    static constexpr double turnPerTick = 0.5;

    void onArtReady() override;

    // Discovery of jewel `no`, shown at once.
    void _set(int32_t no);
    // Book page of jewel `no`; the sequencer shows it (show) once its blur is complete.
    void _zukan_set(int32_t no);
    void show();
    // One tick; true while closed (also before the first use).
    bool _play_loop();
    void _delete();

    int32_t no = 0;
    int32_t zukan_flg = 1;  // 0 discovery running, 1 book page
    int32_t close_flg = 1;  // 0 open, 1 closed

    MovieClip* newGetHouseki = nullptr;
    MovieClip* newKurukuru = nullptr;
    MovieClip* newHouseki = nullptr;
    MovieClip* _in = nullptr;
    MovieClip* inKurukuru = nullptr;
    MovieClip* inHouseki = nullptr;
    MovieClip* setsumei = nullptr;
    MovieClip* toOk = nullptr;

private:
    void _toOk();
    void park();
};

}  // namespace tnd
