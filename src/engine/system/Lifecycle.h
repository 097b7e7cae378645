#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace tnd {

enum class LifecycleEvent { Activate, Deactivate, Exiting };

// Where a listener runs among the others of the same event: First before all
// Normal ones, Last after them; within one order, in the order they were added.
enum class ListenerOrder { First, Normal, Last };

// The same token type as the display tree's listeners (see EventDispatcher.h).
using ListenerToken = std::uint64_t;

// The application's lifecycle notifications: deactivate (sent to the
// background, minimised), activate (back in front) and exiting (about to
// end). The SDL window events arrive through LifecycleSdlBridge; tests raise
// them by hand. A listener removed while an event is being delivered is not
// called any more; one added meanwhile first hears the next event.
class Lifecycle {
public:
    using Listener = std::function<void()>;

    ListenerToken add(LifecycleEvent event, Listener listener,
                      ListenerOrder order = ListenerOrder::Normal);
    // Unknown or already removed tokens are ignored.
    void remove(ListenerToken token);
    // Calls the event's listeners in their order.
    void raise(LifecycleEvent event);

    size_t listenerCount(LifecycleEvent event) const;

private:
    struct Entry {
        ListenerToken token = 0;
        LifecycleEvent event = LifecycleEvent::Activate;
        ListenerOrder order = ListenerOrder::Normal;
        std::shared_ptr<Listener> listener;
    };

    std::vector<Entry> entries_;  // kept sorted by order, then by token
    ListenerToken nextToken_ = 1;
};

}  // namespace tnd
