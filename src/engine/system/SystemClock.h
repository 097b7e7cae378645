#pragma once

#include "engine/system/Clock.h"

#include <chrono>

namespace tnd {

// The real clock of a windowed run: the system's wall clock and a steady
// clock counted from construction.
class SystemClock : public Clock {
public:
    SystemClock();

    double nowMs() const override;
    double monotonicMs() const override;

private:
    std::chrono::steady_clock::time_point start_;
};

}  // namespace tnd
