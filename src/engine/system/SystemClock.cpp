#include "engine/system/SystemClock.h"

namespace tnd {

SystemClock::SystemClock() : start_(std::chrono::steady_clock::now()) {}

double SystemClock::nowMs() const {
    auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration<double, std::milli>(sinceEpoch).count();
}

double SystemClock::monotonicMs() const {
    auto elapsed = std::chrono::steady_clock::now() - start_;
    return std::chrono::duration<double, std::milli>(elapsed).count();
}

}  // namespace tnd
