#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/art/ArtClip.h"

namespace tnd {

class Bitmap;
class DisplayObjectContainer;
class TextField;

// The cycle gauge of a jewel panel: a bar that fills over one production
// cycle of the jewel and the time left in it as "MM:SS". The bar swaps the
// shared fill levels of the picture cache (BitmapDataMaster); the text
// changes only when the shown second does. A jewel that completes more than
// one cycle a second shows frame 2 with "00:00" and never changes again.
// The clip does not play: frame 1 is the normal look with the bar holder
// `_in1`, frame 2 the fast-jewel look; the text `timer` is on both.
class Gauge : public ArtClip {
public:
    static constexpr int32_t kStartStep = 80;  // shown from set-up until the first tick

    void onArtReady() override;

    // Sets up the gauge of jewel `no` (1..18). The scene also passes its now
    // and the jewel's carry; the display does not need them.
    void _set(int32_t no, double now = 0, double carry = 0);
    // Recomputes the cycle from the jewel's saved level (at set-up and on a
    // rank-up), keeping the previous one for time_max(1).
    void time_set();
    // One tick: the elapsed time of the jewel's current cycle in ms.
    void _play_loop(int32_t elapsedMs);
    // The clock's elapsed time as it is kept (a double), converted to 32 bits
    // with saturation first.
    void _play_loop(double elapsedMs);
    // The whole seconds of the current (0) or previous (1) cycle as "MM:SS".
    std::string time_max(int32_t kind) const;

    // Truncates toward zero into 32 bits; beyond the range it saturates, NaN gives 0.
    static int32_t toInt32Saturated(double value);
    // "MM:SS" of whole seconds, each part with a leading "0" when it is 9 or less.
    static std::string timeText(int32_t seconds);

    int32_t myNo = 0;
    double max_byousu = 200;            // cycle in ms
    double before_max_byousu = 200;     // the cycle before the last time_set
    double byou_bairitsu = 1;           // cycles per second
    double before_byou_bairitsu = 1;
    int32_t byousu = 0;                 // whole seconds of the cycle; 0 marks a fast jewel
    int32_t nokori = -1;                // remaining seconds shown last (-1: none yet)
    int32_t bunkatsu = 0;               // steps of the bar, 100 once set up

    DisplayObjectContainer* _in1 = nullptr;
    TextField* timer = nullptr;

private:
    void showStep(int32_t step);

    std::shared_ptr<Bitmap> bar_;
    int32_t shownStep_ = -1;
};

}  // namespace tnd
