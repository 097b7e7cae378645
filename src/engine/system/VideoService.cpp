#include "engine/system/VideoService.h"

namespace tnd {

Subscription VideoService::listen(Listener listener) {
    listener_ = std::move(listener);
    return subscriptions_.make(++listenerId_);
}

// Each notification calls a copy, so a listener may replace itself meanwhile.
void VideoService::notifyStarted() {
    if (auto call = listener_.started) call();
}

void VideoService::notifyViewed(double watchedSec, double lengthSec) {
    if (auto call = listener_.viewed) call(watchedSec, lengthSec);
}

void VideoService::notifyFinished(bool ctaTapped) {
    if (auto call = listener_.finished) call(ctaTapped);
}

}  // namespace tnd
