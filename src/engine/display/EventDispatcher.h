#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/display/Event.h"
#include "engine/display/Subscription.h"

namespace tnd {

// Keeps listeners by event type and calls them in the order they were added.
// A listener lasts as long as the Subscription that adding it returned.
// Listeners may add and remove listeners (their own included) while an event
// is being dispatched: a removed listener is not called any more from that
// moment, one added during a dispatch is first called by the next dispatch.
// Dispatching allocates nothing.
class EventDispatcher {
public:
    using Listener = std::function<void(Event&)>;

    EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;
    virtual ~EventDispatcher();

    // The listener is removed when the returned subscription ends.
    Subscription addEventListener(std::string type, Listener listener);
    void removeAllEventListeners();
    bool hasEventListener(const std::string& type) const;

    // Sends the event to this dispatcher's listeners (and, for display nodes
    // and bubbling events, on up the tree: see DisplayObject).
    virtual void dispatchEvent(Event& event);

protected:
    // Runs this dispatcher's listeners for the event with currentTarget set.
    void callListeners(Event& event);

private:
    using Token = std::uint64_t;
    struct Entry {
        Token token;  // 0 once removed during a dispatch
        std::string type;
        Listener listener;
    };

    void removeEventListener(Token token);
    void compact();

    SubscriptionSource subscriptions_;

    std::vector<Entry> entries_;
    std::vector<Entry> added_;  // added while dispatching; joins entries_ afterwards
    int dispatchDepth_ = 0;
    bool hasRemoved_ = false;
};

}  // namespace tnd
