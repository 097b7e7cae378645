#pragma once

#include <array>
#include <cstdint>

#include "engine/art/ArtClip.h"

namespace tnd {

class LogData;

// The header's effect log (`log_list`): eight lines (`log1`..`log8`) that
// list the running auto and gold bubbles, always on top, and the items
// bought in the last ten seconds under them. A new line pushes the lines at
// its place and below down one (the eighth falls off); a finished line lets
// the lines after it move up. Positions run from 1 at the top, one line's
// height apart.
class LogList : public ArtClip {
public:
    static constexpr int32_t kLines = 8;

    void onArtReady() override;
    // Shows the line of a bubble kind (2 auto, 3 gold; a gem adds none), or
    // refreshes the one already showing.
    void _create_baburu_log(int32_t kind);
    // Adds the line of item `patan` (1..5) bought for jewel `no`.
    void create_log(int32_t no, int32_t patan);
    // One tick of every line, with the auto taps and the gold ticks left.
    void _play_loop(double autoCnt, int32_t allupCnt);
    // Reads the texts and the auto rate again (the bonuses changed).
    void _reset_text();

    LogData* line(int32_t i) const { return lines_[static_cast<size_t>(i)]; }

private:
    // Makes room at position p for a new line; returns the free line to use.
    LogData* insertAt(int32_t p);
    // The position below the auto and gold lines.
    int32_t belowBubbleLines() const;
    void placeLines();

    std::array<LogData*, kLines + 1> lines_{};  // slots 1..8
    double lineHeight_ = 0;
};

}  // namespace tnd
