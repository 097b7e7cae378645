#pragma once

#include <cstdint>

#include "engine/art/ArtClip.h"

namespace tnd {

class TextField;

// The idle-earnings popup of the main screens: it shows what the jewels
// produced while the player was away. Parked at x = -3000 while closed;
// `_set` opens it with the amount, the scene steps it every tick and learns
// from `_play_loop` when it has closed. The inner clip `_in` opens on frames
// 2..21 and closes on 22..26; OK (`_in.toOK`) answers from frame 11 on.
class Houchi_pop : public ArtClip {
public:
    static constexpr int32_t anim_max = 21;  // last frame of the opening
    static constexpr int32_t anim_end = 26;  // last frame of the closing
    static constexpr int32_t okFrom = 11;    // first frame at which OK answers

    void onArtReady() override;

    // Opens the popup with `money` points; 0 leaves it closed.
    void _set(double money);
    // One tick; true once the popup has closed.
    bool _play_loop();
    // Unregisters OK, parks and hides the popup.
    void _remove();
    void _delete() { _remove(); }

    int32_t close_flg = 2;  // 0 opening or open, 1 closing, 2 closed
    int32_t button_flg = 0;  // 1: OK registered
    int32_t sound_flg = 0;   // 1: the opening sound played
    MovieClip* _in = nullptr;
    DisplayObjectContainer* kingaku = nullptr;
    TextField* point_text = nullptr;
    TextField* point_text_tani = nullptr;
    MovieClip* toOK = nullptr;
    DisplayObject* dummy = nullptr;

private:
    void _close();
};

}  // namespace tnd
