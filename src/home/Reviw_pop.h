#pragma once

#include <cstdint>

#include "engine/art/ArtClip.h"

namespace tnd {

// The review request popup (`rev_pop` of the home screen): it asks the
// player once for a store review. Parked at x = -3000 and closed until
// `_set` opens it, so it never reports itself open before being asked. The
// inner clip `_in` opens on frames 2..18 (the buttons come in after frame
// 16) and closes on 19..23. OK opens the review page; close only plays its
// sound. The scene steps it every tick and learns from `_play_loop` when it
// has closed; what the answer means for the record is the scene's business.
class Reviw_pop : public ArtClip {
public:
    static constexpr int32_t anim_max = 18;  // last frame of the opening
    static constexpr int32_t anim_end = 23;  // last frame of the closing
    static constexpr int32_t kButtonsAfter = 16;
    // close_flg values.
    static constexpr int32_t kOpen = 0;
    static constexpr int32_t kClosing = 1;
    static constexpr int32_t kClosed = 2;

    void onArtReady() override;
    // Opens the popup.
    void _set();
    // One tick; true once closed.
    bool _play_loop();
    // Detaches the buttons, parks and hides the popup.
    void _remove();
    void _delete() { _remove(); }

    int32_t close_flg = kClosed;
    MovieClip* _in = nullptr;
    MovieClip* toOk = nullptr;
    MovieClip* toClose = nullptr;

private:
    void _toOk();
    void _toClose();
    // Input off, both buttons hidden and detached, closing.
    void beginClosing();
    void showButtons(bool shown);
};

}  // namespace tnd
