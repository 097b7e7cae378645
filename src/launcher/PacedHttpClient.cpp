#include "launcher/PacedHttpClient.h"

#include <algorithm>
#include <thread>

namespace tnd {

HttpRequestId PacedHttpClient::get(const std::string& url, int32_t timeoutMs, Callback callback) {
    // The inner client calls back only from update(), after get() has returned.
    const uint64_t key = nextKey_++;
    const HttpRequestId id = inner_->get(url, timeoutMs, [this, key, callback = std::move(callback)](const HttpResult& r) {
        forget(key);
        if (callback) callback(r);
    });
    flights_.push_back({key, id, RealClock::now()});
    return id;
}

void PacedHttpClient::cancel(HttpRequestId id) {
    inner_->cancel(id);
    std::erase_if(flights_, [id](const Flight& f) { return f.id == id; });
}

void PacedHttpClient::forget(uint64_t key) {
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
