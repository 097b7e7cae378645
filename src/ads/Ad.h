#pragma once

#include <cstdint>

namespace tnd {

class DisplayObject;
class DisplayObjectContainer;
class KoreaAD;

// A handle for one native banner or rectangle. Handles share the back
// end's one banner and one rectangle slot: whichever rectangle handle
// started last owns the slot, and only the owner can take it off. A handle
// is stopped, started, or started and paused; _onActive shows a started
// one again at its remembered place.
class Ad {
public:
    static constexpr int32_t kBanner = 0;
    static constexpr int32_t kRectangle = 1;

    // koreaAD may be null (no native ads): the handle then only keeps its flags.
    Ad(KoreaAD* backEnd, int32_t kind, int32_t width) : koreaAD(backEnd), dotti(kind), adW(width) {}

    // Banner: starts it. Rectangle: starts it at the placeholder's stage
    // position with its width.
    void _start(DisplayObject* placeholder = nullptr);
    void _stop();
    void _chudan();
    void _onActive();
    void _reload_sec_over() {}

    KoreaAD* koreaAD;
    int32_t dotti;
    int32_t adX = -1000;
    int32_t adY = -1000;
    int32_t adW;
    int32_t start_flg = 0;
    int32_t chudan_flg = 0;
    // The root layer the rectangle shows in (that of its placeholder).
    DisplayObjectContainer* adLayer = nullptr;

private:
    void show();
    void hide();
};

}  // namespace tnd
