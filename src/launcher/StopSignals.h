#pragma once

#include <csignal>

namespace tnd {

// SIGTERM and SIGINT while a headless run is under way: the handler only
// notes the signal; the run ends before its next step, as a run whose ticks
// ran out does (the exit notification, which saves), with exit code
// 128 + the signal. While an object lives its handlers are installed (SDL
// installs its own only where none is set); the previous ones come back
// when it goes. A window keeps SDL's, which turn the signals into a quit.
class StopSignals {
public:
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // The signal that arrived since the handlers were installed, 0 when none.
    int received() const;

private:
    struct sigaction oldTerm_ {};
    struct sigaction oldInt_ {};
};

}  // namespace tnd
