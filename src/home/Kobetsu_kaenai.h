#pragma once

#include <cstdint>

#include "engine/art/ArtClip.h"

namespace tnd {

class GameScene;

// "Not yet": an item was tapped whose predecessor is not bought. It shows
// the item that must be bought first (`_in.jouken.bairitsu`, frame k-1 for
// item k). `_in` opens on frames 2..18 (OK `toOK` after 9) and closes on
// 19..23; once closed, the game scene's item blur fades out.
class Kobetsu_kaenai : public ArtClip {
public:
    static constexpr int32_t anim_start = 2;
    static constexpr int32_t anim_max = 18;
    static constexpr int32_t okAfter = 9;
    static constexpr int32_t anim_end = 23;

    static constexpr int32_t kClosed = 0;
    static constexpr int32_t kOpening = 1;
    static constexpr int32_t kClosing = 2;

    void onArtReady() override;

    // Opens for the tapped item `patan` (2..5).
    void _set(int32_t patan);
    void _play_loop();
    void _delete();

    int32_t state() const { return state_; }

    MovieClip* _in = nullptr;
    MovieClip* bairitsu = nullptr;
    MovieClip* toOK = nullptr;

private:
    void _toOK();
    void park();

    GameScene* scene_ = nullptr;
    int32_t state_ = kClosed;
};

}  // namespace tnd
