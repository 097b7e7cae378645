#pragma once

#include <cstdint>
#include <functional>

#include "engine/art/ArtClip.h"

namespace tnd {

class PointerEvent;
class TextField;

// The planet buy popup of the strengthen screen, over its own blur. Its
// first frame is the buy form (`kounyu`: price, bonus, planet picture, buy
// and close buttons), its second the cannot-buy form (`noKounyu`: bonus,
// planet picture, a note and a dismiss button). While open it takes every
// press its buttons do not, so nothing on the map behind it can be tapped.
// It keeps the planet it was opened for; a confirmed purchase of that planet
// is handed to `onPurchase` once the closing animation has ended. An
// unaffordable buy form refuses its button ("ng" and a shake) and enables
// itself when the scene reports that the points have reached the price.
class wakusei_buy : public ArtClip {
public:
    static constexpr int32_t bokashi_max = 11;  // the blur complete
    static constexpr int32_t bokashi_end = 21;
    static constexpr int32_t panel_max = 18;    // the panel open
    static constexpr int32_t panel_end = 23;
    static constexpr int32_t button_from = 16;  // the buttons show once the panel passes it
    static constexpr int32_t off_end = 11;      // the refusal shake's last frame
    static constexpr double kDownMeido = 0.4;

    enum State : int32_t { Hidden = 0, Opening = 1, Waiting = 2, Closing = 3 };

    void onArtReady() override;

    // The buy form for planet p at `price`, with its picture `lock`.
    void _set(bool affordable, double price, int32_t p, int32_t lock);
    // The cannot-buy form for planet p with its picture `lock`.
    void _kaenai_set(int32_t p, int32_t lock);
    // The points reached the price: an unaffordable buy form becomes affordable.
    void _loop_set(bool affordable);
    // One tick.
    void _play_loop();
    void _delete();
    bool isOpen() const { return state != Hidden; }

    // Called with the planet once a confirmed purchase has closed the popup.
    std::function<void(int32_t)> onPurchase;

    int32_t state = Hidden;
    int32_t form = 1;            // own frame: 1 buy, 2 cannot buy
    int32_t now_no = 0;          // the planet the popup was opened for
    bool kau_ok = false;         // affordable
    bool buy_flg = false;        // closing with a purchase
    double myKingaku = 0;        // the price last shown
    MovieClip* bokashi = nullptr;
    MovieClip* kounyu = nullptr;
    MovieClip* noKounyu = nullptr;
    MovieClip* toOk = nullptr;
    MovieClip* anim_ok = nullptr;
    MovieClip* toClose = nullptr;
    TextField* kingaku = nullptr;
    TextField* kingaku_tani = nullptr;

private:
    void showBonus(DisplayObjectContainer& shosai, int32_t p);
    void showPlanet(MovieClip& lockPic, int32_t lock, int frame);
    void open(int32_t ownFrame, MovieClip& panel);
    void setAffordableLook(bool affordable);
    void showButtons(bool shown);
    void toOkPressed(PointerEvent& event);
    void toClosePressed(PointerEvent& event);
    void close(bool purchase);
    void finish();
    MovieClip& panel() const { return form == 1 ? *kounyu : *noKounyu; }
};

}  // namespace tnd
