/*
 * Notes the latest SIGTERM or SIGINT in a process-wide variable, because a plain handler gets no
 * object to write to; the run has to poll received().
 */
#include "launcher/StopSignals.h"

namespace tnd {

namespace {

volatile std::sig_atomic_t arrived = 0;

void note(int signal) { arrived = signal; }

}  // namespace

StopSignals::StopSignals() {
    // Cleared before the handlers go in, so a signal noted for an earlier object does not count
    // here.
    arrived = 0;
    struct sigaction action {};
    action.sa_handler = note;
    sigemptyset(&action.sa_mask);
    // Many interrupted system calls resume instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, &oldTerm_);
    sigaction(SIGINT, &action, &oldInt_);
}

StopSignals::~StopSignals() {
    sigaction(SIGTERM, &oldTerm_, nullptr);
    sigaction(SIGINT, &oldInt_, nullptr);
}

int StopSignals::received() const { return arrived; }

}  // namespace tnd
