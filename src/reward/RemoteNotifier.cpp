/*
 * Plays the device's token delivery with a one-shot timer.
 */
#include "reward/RemoteNotifier.h"

#include "engine/system/TimerQueue.h"

namespace tnd {

void RemoteNotifier::subscribe() {
    if (!supported_) return;
    delivery_ = timers_.add(1, 1, [this] {
        // The listener is looked up when the timer fires, so one cleared after subscribing gets
        // nothing.
        if (token_) token_(kToken);
    });
    timers_.start(delivery_.id());
}

}  // namespace tnd
