#include "engine/display/EventDispatcher.h"

#include <algorithm>

namespace tnd {

namespace {

std::uint64_t nextToken = 0;

}  // namespace

EventDispatcher::EventDispatcher() : subscriptions_([this](std::uint64_t token) { removeEventListener(token); }) {}

EventDispatcher::~EventDispatcher() = default;

Subscription EventDispatcher::addEventListener(std::string type, Listener listener) {
    Token token = ++nextToken;
    // While dispatching, growing entries_ could move the listener that is
    // running; new ones wait in added_ until the dispatch is over.
    std::vector<Entry>& list = dispatchDepth_ > 0 ? added_ : entries_;
    list.push_back({token, std::move(type), std::move(listener)});
    return subscriptions_.make(token);
}

void EventDispatcher::removeEventListener(Token token) {
    if (token == 0) return;
    auto same = [token](const Entry& e) { return e.token == token; };
    auto it = std::find_if(added_.begin(), added_.end(), same);
    if (it != added_.end()) {
        added_.erase(it);
        return;
    }
    it = std::find_if(entries_.begin(), entries_.end(), same);
    if (it == entries_.end()) return;
    if (dispatchDepth_ > 0) {
        // The listener may be the one running: only mark it now.
        it->token = 0;
        hasRemoved_ = true;
        return;
    }
    entries_.erase(it);
}

void EventDispatcher::removeAllEventListeners() {
    added_.clear();
    if (dispatchDepth_ == 0) {
        entries_.clear();
        return;
    }
    for (Entry& e : entries_) e.token = 0;
    hasRemoved_ = true;
}

bool EventDispatcher::hasEventListener(const std::string& type) const {
    auto live = [&type](const Entry& e) { return e.token != 0 && e.type == type; };
    return std::any_of(entries_.begin(), entries_.end(), live) || std::any_of(added_.begin(), added_.end(), live);
}

void EventDispatcher::dispatchEvent(Event& event) {
    event.target_ = this;
    event.propagationStopped_ = false;
    event.immediateStopped_ = false;
    callListeners(event);
}

void EventDispatcher::callListeners(Event& event) {
    event.currentTarget_ = this;
    // A listener that throws must not leave the dispatch counted for ever
    // (later listeners would wait in added_ and removals never take effect).
    struct DepthGuard {
        EventDispatcher& d;
        ~DepthGuard() {
            if (--d.dispatchDepth_ == 0) d.compact();
        }
    };
    ++dispatchDepth_;
    DepthGuard guard{*this};
    // Entries are never erased or moved while dispatchDepth_ > 0, so indices stay valid.
    std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count && !event.immediateStopped_; ++i) {
        Entry& e = entries_[i];
        if (e.token == 0 || e.type != event.type()) continue;
        e.listener(event);
    }
}

void EventDispatcher::compact() {
    if (hasRemoved_) {
        std::erase_if(entries_, [](const Entry& e) { return e.token == 0; });
        hasRemoved_ = false;
    }
    if (added_.empty()) return;
    for (Entry& e : added_) entries_.push_back(std::move(e));
    added_.clear();
}

}  // namespace tnd
