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

    void update() override { inner_->update(); }
    size_t pending() const override { return inner_->pending(); }
    std::optional<double> waitHintMs() const override { return inner_->waitHintMs(); }

    // Polls (sleeping a millisecond between polls) until no request started
    // less than youngMs of real time ago is in flight.
    void settle(double youngMs);

protected:
    HttpRequestId start(const std::string& url, int32_t timeoutMs, Callback callback) override;
    void cancel(HttpRequestId key) override;

private:
    // A request passed on: its own key (the id callers see) and the inner request.
    struct Flight {
        HttpRequestId key = 0;
        Subscription inner;
        RealClock::time_point started;
    };

    bool youngInFlight(double youngMs) const;

    std::unique_ptr<HttpClient> inner_;
    std::vector<Flight> flights_;
    HttpRequestId nextKey_ = 1;
};

}  // namespace tnd
