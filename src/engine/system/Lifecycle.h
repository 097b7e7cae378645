#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/display/Subscription.h"

namespace tnd {

enum class LifecycleEvent { Activate, Deactivate, Exiting };

// Where a listener runs among the others of the same event: First before all
// Normal ones, Last after them; within one order, in the order they were added.
enum class ListenerOrder { First, Normal, Last };

// The application's lifecycle notifications: deactivate (sent to the
// background, minimised), activate (back in front) and exiting (about to
// end). The SDL window events arrive through LifecycleSdlBridge; tests raise
// them by hand. A listener lasts as long as the subscription add() returns;
// one removed while an event is being delivered is not called any more, one
// added meanwhile first hears the next event.
class Lifecycle {
public:
    using Listener = std::function<void()>;

    Lifecycle() : subscriptions_([this](std::uint64_t token) { remove(token); }) {}
    Lifecycle(const Lifecycle&) = delete;
    Lifecycle& operator=(const Lifecycle&) = delete;

    Subscription add(LifecycleEvent event, Listener listener, ListenerOrder order = ListenerOrder::Normal);
    // Calls the event's listeners in their order.
    void raise(LifecycleEvent event);

    size_t listenerCount(LifecycleEvent event) const;

private:
    using Token = std::uint64_t;
    struct Entry {
        Token token = 0;
        LifecycleEvent event = LifecycleEvent::Activate;
        ListenerOrder order = ListenerOrder::Normal;
        std::shared_ptr<Listener> listener;
    };

    void remove(Token token);

    std::vector<Entry> entries_;  // kept sorted by order, then by token
    Token nextToken_ = 1;
    SubscriptionSource subscriptions_;
};

}  // namespace tnd
