#include "engine/system/TimerQueue.h"

#include <cmath>

namespace tnd {

namespace {

double saneDelay(double delayMs) {
    if (!(delayMs >= 1.0)) return 1.0;  // also catches NaN
    return delayMs;
}

}  // namespace

TimerQueue::TimerQueue(const Clock& clock)
    : clock_(clock), subscriptions_([this](std::uint64_t id) { remove(id); }) {}

Subscription TimerQueue::add(double delayMs, int32_t repeatCount, std::function<void()> callback) {
    TimerId id = nextId_++;
    Timer& timer = timers_[id];
    timer.delayMs = saneDelay(delayMs);
    timer.repeatCount = repeatCount < 0 ? 0 : repeatCount;
    timer.callback = std::move(callback);
    return subscriptions_.make(id);
}

void TimerQueue::remove(TimerId id) {
    Timer* timer = find(id);
    if (!timer) return;
    timer->running = false;
    timer->removed = true;
    // Inside a callback the entry (and perhaps the running callback) must stay
    // until the firing is over.
    if (firingDepth_ == 0) timers_.erase(id);
}

void TimerQueue::start(TimerId id) {
    Timer* timer = find(id);
    if (!timer || timer->running) return;
    timer->running = true;
    timer->dueMs = clock_.monotonicMs() + timer->delayMs;
}

void TimerQueue::stop(TimerId id) {
    if (Timer* timer = find(id)) timer->running = false;
}

void TimerQueue::reset(TimerId id) {
    Timer* timer = find(id);
    if (!timer) return;
    timer->running = false;
    timer->count = 0;
}

void TimerQueue::setDelay(TimerId id, double delayMs) {
    Timer* timer = find(id);
    if (!timer) return;
    timer->delayMs = saneDelay(delayMs);
    if (timer->running) timer->dueMs = clock_.monotonicMs() + timer->delayMs;
}

bool TimerQueue::running(TimerId id) const {
    const Timer* timer = find(id);
    return timer && timer->running;
}

int32_t TimerQueue::currentCount(TimerId id) const {
    const Timer* timer = find(id);
    return timer ? timer->count : 0;
}

bool TimerQueue::exists(TimerId id) const { return find(id) != nullptr; }

void TimerQueue::update() {
    double now = clock_.monotonicMs();
    ++firingDepth_;
    TimerId id = 0;
    while (Timer* timer = nextDue(now, id)) fire(*timer, now);
    --firingDepth_;
    if (firingDepth_ == 0) eraseRemoved();
}

std::optional<double> TimerQueue::nextDueMs() const {
    std::optional<double> next;
    for (const auto& [id, timer] : timers_) {
        if (!timer.running || timer.removed) continue;
        if (!next || timer.dueMs < *next) next = timer.dueMs;
    }
    return next;
}

TimerQueue::Timer* TimerQueue::find(TimerId id) {
    auto it = timers_.find(id);
    if (it == timers_.end() || it->second.removed) return nullptr;
    return &it->second;
}

const TimerQueue::Timer* TimerQueue::find(TimerId id) const {
    auto it = timers_.find(id);
    if (it == timers_.end() || it->second.removed) return nullptr;
    return &it->second;
}

TimerQueue::Timer* TimerQueue::nextDue(double now, TimerId& idOut) {
    Timer* best = nullptr;
    for (auto& [id, timer] : timers_) {
        if (!timer.running || timer.removed || timer.dueMs > now) continue;
        // Ids grow with creation, so the first of equal due times is the oldest.
        if (!best || timer.dueMs < best->dueMs) {
            best = &timer;
            idOut = id;
        }
    }
    return best;
}

void TimerQueue::fire(Timer& timer, double now) {
    ++timer.count;
    if (timer.repeatCount > 0 && timer.count >= timer.repeatCount) {
        timer.running = false;
    } else {
        timer.dueMs += timer.delayMs;
        // Far behind (a long stall): do not replay every missed occurrence.
        if (now - timer.dueMs > timer.delayMs * kMaxCatchUp) timer.dueMs = now + timer.delayMs;
    }
    // The entry stays in the map during the call (erasing is deferred), so
    // the callback may stop, remove or add timers freely.
    if (timer.callback) timer.callback();
}

void TimerQueue::eraseRemoved() {
    std::erase_if(timers_, [](const auto& entry) { return entry.second.removed; });
}

}  // namespace tnd
