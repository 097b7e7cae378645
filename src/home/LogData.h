#pragma once

#include <cstdint>
#include <string>

#include "engine/art/ArtClip.h"

namespace tnd {

class TextField;

// One line of the header's effect log. Frame 1 is an item-purchase line (the
// jewel's icon in `houseki` and "의 생산률이 N배"), frame 2 a bubble line
// (the bubble's icon in `baburu` and the auto or gold text with the seconds
// left). A line fades in, follows its counter (auto taps, gold ticks) or its
// ten seconds (item lines), then fades out and reports that it is finished.
// Its position in the list is myNo (1 top .. 8, 0 free); the list moves it.
class LogData : public ArtClip {
public:
    static constexpr double kFade = 0.05;
    static constexpr int32_t kItemLineMs = 10000;

    void onArtReady() override;
    // The texts the auto and gold lines start with, and the auto taps per second.
    void setTexts(const std::string& autoText, const std::string& goldText, double autoRate);
    // Starts a bubble line of `kind` (2 auto, 3 gold) at position p.
    void _baburu_set(int32_t kind, int32_t p);
    // Refreshes a bubble line to its full time.
    void _baburu_update(int32_t kind);
    // Starts an item line: jewel `no`, item `patan` (1..5), at position p,
    // created at monotonic `now` ms.
    void _set(int32_t no, int32_t patan, int32_t p, int32_t now);
    // Pushed down one position by a new line.
    void tsuika_change() { ++myNo; }
    // One tick; true once the line has faded out (it is hidden then).
    bool play_loop(int32_t now, double autoCnt, int32_t allupCnt);
    // Frees the line.
    void clear();

    int32_t myNo = 0;
    int32_t _autoFlg = 0;
    int32_t _goldFlg = 0;
    int32_t deleteCnt = 0;
    int32_t endFlg = 0;
    double autoMax = 1;

    MovieClip* houseki = nullptr;
    MovieClip* baburu = nullptr;
    TextField* bairitsu = nullptr;

private:
    // Starts showing the line at position p, fully transparent.
    void begin(int32_t p);
    // Shows the bubble text with `sec` seconds, only when they changed.
    void showSeconds(int32_t sec);
    void fitText();

    std::string autoText_;
    std::string goldText_;
    std::string shown_;        // reused for the line's text
    int32_t shownSec_ = -1;    // the seconds the bubble text shows
};

}  // namespace tnd
