#pragma once

#include <cstdint>

#include "core/GameConstants.h"

namespace tnd {

// The points a game-type scene holds while it runs, with the change test
// that decides when the header and the buy markers are refreshed: a write
// flags a change (okane_hendouFlg) when it rises by one part in ten million
// or falls by one part in a million since the last flagged value, so small
// growth accumulates silently until it crosses the threshold. The total never
// exceeds game::maxPoints; a write that is not a number keeps the old total.
class ShojiPoint {
public:
    double get() const { return _shoji_point; }
    void set(double v);
    void add(double amount) { set(_shoji_point + amount); }

    double memento_sp = 0.1;      // the value at the last flagged change
    int32_t okane_hendouFlg = 0;  // 1: changed noticeably since last refreshed

private:
    double _shoji_point = 0;
};

}  // namespace tnd
