#pragma once

#include <cstdint>
#include <memory>

#include "engine/art/ArtClip.h"

namespace tnd {

class Bitmap;
class GameScene;
class TextField;

// The confirmation of an item purchase: the jewel with its level, the item
// with its multiplier and what it does, the price, and the buy (`toOk`) and
// close (`toClose`) buttons. Whether the points cover the price is decided
// once as it opens; an unaffordable OK shakes (`toOk.off`, with the note of
// its twin `anim_ok`) and buys nothing. The inner clip `kounyu` opens on
// frames 2..35 (the buttons come after 28) and closes on 36..41. A
// confirmed purchase calls the game scene's buy_bonus once, on the first
// closing tick; a cancelled (or refused) one fades the item blur out.
class Item_buy : public ArtClip {
public:
    static constexpr int32_t anim_start = 2;
    static constexpr int32_t buttonsAfter = 28;
    static constexpr int32_t anim_max = 35;   // open, waiting
    static constexpr int32_t anim_end = 41;   // closed
    static constexpr int32_t offEnd = 11;     // last frame of the refusal
    static constexpr double okDownMeido = -0.4;

    // States.
    static constexpr int32_t kClosed = 0;
    static constexpr int32_t kOpening = 1;
    static constexpr int32_t kWaiting = 2;
    static constexpr int32_t kBuying = 3;
    static constexpr int32_t kCancelling = 4;

    void onArtReady() override;

    // Opens for item `patan` of jewel `no` at `kakaku`, affordable or not, with the jewel's level.
    void _set(int32_t no, int32_t patan, bool kaeru, double kakaku, int32_t lv);
    // One tick.
    void _play_loop();
    // OK and close.
    void _item_buy();
    void _toClose();
    void _delete();

    int32_t state() const { return state_; }
    bool affordable() const { return kaeru_; }

    MovieClip* kounyu = nullptr;
    MovieClip* toOk = nullptr;
    MovieClip* anim_ok = nullptr;
    MovieClip* toClose = nullptr;
    TextField* kingaku = nullptr;
    TextField* kingaku_tani = nullptr;

private:
    void close(int32_t how);
    void park();
    void showButtons(bool shown);

    GameScene* scene_ = nullptr;
    MovieClip* icon_ = nullptr;
    TextField* lvText_ = nullptr;
    MovieClip* seisanritsu_ = nullptr;
    MovieClip* kyoukaText_ = nullptr;
    MovieClip* bairitsu_ = nullptr;
    MovieClip* okOff_ = nullptr;
    MovieClip* twinOff_ = nullptr;
    std::shared_ptr<Bitmap> picture_;
    std::shared_ptr<Bitmap> gauge_;
    int32_t state_ = kClosed;
    int32_t no_ = 0;
    int32_t patan_ = 0;
    bool kaeru_ = false;
    bool bought_ = false;  // buy_bonus called for this opening
};

}  // namespace tnd
