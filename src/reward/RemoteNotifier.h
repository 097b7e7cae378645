#pragma once

#include <functional>
#include <string>

#include "engine/display/Subscription.h"

namespace tnd {

class TimerQueue;

// The device's remote-notification service as the desktop plays it. The iOS
// profile's device supports notifications: a subscription delivers a fixed
// device token of 64 hexadecimal digits on the next turn of the main loop.
// The desktop profile's device supports none. The simulation sends no
// notifications of its own.
class RemoteNotifier {
public:
    static constexpr const char* kToken = "5f2a9c4e7b1d3f6a8c0e2b4d6f8a1c3e5b7d9f0a2c4e6b8d1f3a5c7e9b0d2f4a";

    using TokenHandler = std::function<void(const std::string& token)>;

    // `timers` must outlive this object.
    RemoteNotifier(TimerQueue& timers, bool supported) : timers_(timers), supported_(supported) {}

    // Whether the device supports at least one style of remote notification.
    bool supported() const { return supported_; }
    // Asks the device for its token (delivered later to the token listener).
    void subscribe();

    void onToken(TokenHandler handler) { token_ = std::move(handler); }

private:
    TimerQueue& timers_;
    bool supported_;
    TokenHandler token_;
    Subscription delivery_;
};

}  // namespace tnd
