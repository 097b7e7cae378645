#include "launcher/PacedHttpClient.h"

#include <algorithm>
#include <thread>

namespace tnd {

HttpRequestId PacedHttpClient::start(const std::string& url, int32_t timeoutMs, Callback callback) {
    // The inner client calls back only from update(), after this has returned;
    // a finished request's flight goes before its callback runs.
    const HttpRequestId key = nextKey_++;
    Subscription inner = inner_->get(url, timeoutMs, [this, key, callback = std::move(callback)](const HttpResult& r) {
        cancel(key);
        if (callback) callback(r);
    });
    flights_.push_back({key, std::move(inner), RealClock::now()});
    return key;
}

void PacedHttpClient::cancel(HttpRequestId key) {
    // Ending a flight's subscription drops its inner request (a finished one is ignored).
    std::erase_if(flights_, [key](const Flight& f) { return f.key == key; });
}

bool PacedHttpClient::youngInFlight(double youngMs) const {
    const RealClock::time_point now = RealClock::now();
    return std::any_of(flights_.begin(), flights_.end(), [&](const Flight& f) {
        return std::chrono::duration<double, std::milli>(now - f.started).count() < youngMs;
    });
}

void PacedHttpClient::settle(double youngMs) {
    while (true) {
        inner_->update();
        if (!youngInFlight(youngMs)) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

}  // namespace tnd
