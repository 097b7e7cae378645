#include "engine/system/Lifecycle.h"

#include <algorithm>

namespace tnd {

Subscription Lifecycle::add(LifecycleEvent event, Listener listener, ListenerOrder order) {
    Token token = nextToken_++;
    Entry entry{token, event, order, std::make_shared<Listener>(std::move(listener))};
    // Insert after every entry of the same or an earlier order: tokens grow,
    // so the list stays sorted by order and then by the order of adding.
    auto at = std::find_if(entries_.begin(), entries_.end(),
                           [order](const Entry& e) { return e.order > order; });
    entries_.insert(at, std::move(entry));
    return subscriptions_.make(token);
}

void Lifecycle::remove(Token token) {
    std::erase_if(entries_, [token](const Entry& e) { return e.token == token; });
}

void Lifecycle::raise(LifecycleEvent event) {
    // Walk a snapshot of the tokens: listeners may add or remove listeners.
    // A removed one is skipped; the shared pointer keeps a running listener
    // alive even when it removes itself.
    std::vector<Token> tokens;
    for (const Entry& e : entries_)
        if (e.event == event) tokens.push_back(e.token);
    for (Token token : tokens) {
        auto it = std::find_if(entries_.begin(), entries_.end(),
                               [token](const Entry& e) { return e.token == token; });
        if (it == entries_.end()) continue;
        std::shared_ptr<Listener> listener = it->listener;
        if (*listener) (*listener)();
    }
}

size_t Lifecycle::listenerCount(LifecycleEvent event) const {
    return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(),
                                             [event](const Entry& e) { return e.event == event; }));
}

}  // namespace tnd
