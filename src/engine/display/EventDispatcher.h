#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/display/Event.h"

namespace tnd {

// Names one registered listener so that it can be removed again. 0 is never
// handed out, so it can mean "no listener".
using ListenerToken = std::uint64_t;

// Keeps listeners by event type and calls them in the order they were added.
// Listeners may add and remove listeners (their own included) while an event
// is being dispatched: a removed listener is not called any more from that
// moment, one added during a dispatch is first called by the next dispatch.
// Dispatching allocates nothing; tokens are unique across all dispatchers.
class EventDispatcher {
public:
    using Listener = std::function<void(Event&)>;

    EventDispatcher() = default;
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;
    virtual ~EventDispatcher();

    ListenerToken addEventListener(std::string type, Listener listener);
    // Removing an unknown or already removed token does nothing.
    void removeEventListener(ListenerToken token);
    void removeAllEventListeners();
    bool hasEventListener(const std::string& type) const;

    // Sends the event to this dispatcher's listeners (and, for display nodes
    // and bubbling events, on up the tree: see DisplayObject).
    virtual void dispatchEvent(Event& event);

protected:
    // Runs this dispatcher's listeners for the event with currentTarget set.
    void callListeners(Event& event);

private:
    struct Entry {
        ListenerToken token;  // 0 once removed during a dispatch
        std::string type;
        Listener listener;
    };

    void compact();

    std::vector<Entry> entries_;
    std::vector<Entry> added_;  // added while dispatching; joins entries_ afterwards
    int dispatchDepth_ = 0;
    bool hasRemoved_ = false;
};

}  // namespace tnd
