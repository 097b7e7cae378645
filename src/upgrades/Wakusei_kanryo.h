#pragma once

#include <cstdint>

#include "engine/art/ArtClip.h"

namespace tnd {

class PointerEvent;
class Taptree;
class TextField;

// The result popup after a planet purchase: the world tree with the new
// bonus and its multiplier, and a picture of what the purchase brought to
// the home planet (a new friend, the pond, the helicopter, or nothing new).
// It stays invisible for half a second, then its art `_in` plays to frame
// 125; OK and share answer from frame 101. Share sends this popup's own
// planet news with the share picture; OK closes it on the next tick.
class Wakusei_kanryo : public ArtClip {
public:
    static constexpr int32_t anim_end = 126;  // the art's closed frame
    static constexpr int32_t kekka_from = 3;
    static constexpr int32_t kira_from = 55;
    static constexpr int32_t button_from = 101;
    static constexpr double kHiddenMs = 500;

    void onArtReady() override;

    // Opens with the bonus type and its ordinal, for the n-th bought planet.
    void _set(int32_t type, int32_t ordinal, int32_t bought);
    // One tick; true while closed.
    bool _play_loop();
    void _delete();

    // Which picture the popup shows for `bought` planets and bonus `type`:
    // character frame (0: the plain picture) and its inner clip's frame.
    struct Picture {
        int32_t character = 0;
        int32_t inner = 0;
    };
    static Picture progressPicture(int32_t type, int32_t bought);

    int32_t close_flg = 2;  // 0 open, 1 closing, 2 closed
    int32_t sound_flg = 0;  // 1 "kekka" played, 2 "kira" played
    bool buttons = false;
    double openTime = 0;
    int32_t myType = 0;
    int32_t myOrdinal = 0;
    MovieClip* _in = nullptr;
    Taptree* tap_tree = nullptr;
    MovieClip* lv_up_shurui = nullptr;
    TextField* bairitsu = nullptr;
    DisplayObject* chara_get = nullptr;
    DisplayObject* normal = nullptr;
    MovieClip* character = nullptr;
    MovieClip* toOk = nullptr;
    MovieClip* toTweet = nullptr;

private:
    void showPicture(int32_t bought);
    void toOkPressed(PointerEvent& event);
    void toTweetPressed(PointerEvent& event);
    void detachButtons();
};

}  // namespace tnd
