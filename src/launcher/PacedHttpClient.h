#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/system/HttpClient.h"

namespace tnd {

// Keeps a headless run's network in step with its virtual clock. It passes
// requests to the real client and remembers when each started in real time;
// settle(), called before each tick, polls until no request younger than a
// given age is still in flight. An answer that comes quickly therefore
// always arrives before the same tick, however fast the machine runs the
// ticks; a request older than that age is left to finish whenever it does.
class PacedHttpClient : public HttpClient {
public:
    using RealClock = std::chrono::steady_clock;

    explicit PacedHttpClient(std::unique_ptr<HttpClient> inner) : inner_(std::move(inner)) {}

    HttpRequestId get(const std::string& url, int32_t timeoutMs, Callback callback) override;
    void cancel(HttpRequestId id) override;
    void update() override { inner_->update(); }
    size_t pending() const override { return inner_->pending(); }

    // Polls (sleeping a millisecond between polls) until no request started
    // less than youngMs of real time ago is in flight.
    void settle(double youngMs);

private:
    struct Flight {
        uint64_t key = 0;
        HttpRequestId id = 0;
        RealClock::time_point started;
    };

    bool youngInFlight(double youngMs) const;
    void forget(uint64_t key);

    std::unique_ptr<HttpClient> inner_;
    std::vector<Flight> flights_;
    uint64_t nextKey_ = 1;
};

}  // namespace tnd
