#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace tnd {

// A registration that ends when this object is destroyed or reset: an event
// listener, a tick handler, a timer, a lifecycle handler, an HTTP request.
// Whoever registers keeps the subscription as a member, so a callback can
// never outlive the object it calls into. Move-only. Safe in any order of
// destruction: once the source that handed it out is gone, ending the
// subscription does nothing.
class [[nodiscard]] Subscription {
public:
    using Cancel = std::function<void(std::uint64_t)>;

    Subscription() = default;
    Subscription(std::weak_ptr<const Cancel> source, std::uint64_t id) : source_(std::move(source)), id_(id) {}
    ~Subscription() { reset(); }
    Subscription(Subscription&& other) noexcept : source_(std::move(other.source_)), id_(other.id_) {
        other.id_ = 0;
    }
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            reset();
            source_ = std::move(other.source_);
            id_ = other.id_;
            other.id_ = 0;
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;

    // Ends the registration now (nothing when it has ended already).
    void reset() {
        std::uint64_t id = id_;
        id_ = 0;
        if (id == 0) return;
        if (std::shared_ptr<const Cancel> cancel = source_.lock()) (*cancel)(id);
        source_.reset();
    }
    // Whether it still names a registration (its source may have ended it by
    // itself, e.g. a one-shot timer that fired).
    bool active() const { return id_ != 0 && !source_.expired(); }
    // The source's id of the registration (for calls such as starting a timer); 0 when ended.
    std::uint64_t id() const { return active() ? id_ : 0; }

private:
    std::weak_ptr<const Cancel> source_;
    std::uint64_t id_ = 0;
};

// Hands out the subscriptions of one source (a dispatcher, a timer queue ...)
// and ends them all, silently, when the source is destroyed. Made on first
// use, so a node that nobody listens to carries no allocation.
class SubscriptionSource {
public:
    explicit SubscriptionSource(Subscription::Cancel cancel) : cancel_(std::move(cancel)) {}
    SubscriptionSource(const SubscriptionSource&) = delete;
    SubscriptionSource& operator=(const SubscriptionSource&) = delete;

    Subscription make(std::uint64_t id) {
        if (!shared_) shared_ = std::make_shared<const Subscription::Cancel>(cancel_);
        return Subscription(shared_, id);
    }

private:
    Subscription::Cancel cancel_;
    std::shared_ptr<const Subscription::Cancel> shared_;
};

}  // namespace tnd
