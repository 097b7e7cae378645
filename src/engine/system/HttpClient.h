#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/display/Subscription.h"

namespace tnd {

struct HttpResult {
    bool ok = false;     // transport succeeded and the status is 2xx
    int32_t status = 0;  // HTTP status; 0 when no answer arrived
    std::string body;
    std::string error;   // why it failed ("HTTP 404", "timeout", ...); empty when ok
    std::string finalUrl = {};  // the address answered, after redirects; empty when unknown
};

using HttpRequestId = uint32_t;

// Plain HTTP GET requests for the game's few calls to its servers. Requests
// run without blocking; callbacks are called only from update() on the main
// loop, so they never interrupt other work. A request lasts as long as the
// subscription get() returns: whoever asks keeps it as a member, so an answer
// never reaches an object that is gone. Only http and https addresses are
// fetched; anything else fails (through the callback, like any other error).
class HttpClient {
public:
    using Callback = std::function<void(const HttpResult&)>;
    static constexpr int32_t kDefaultTimeoutMs = 30000;

    HttpClient() : subscriptions_([this](uint64_t id) { cancel(static_cast<HttpRequestId>(id)); }) {}
    virtual ~HttpClient() = default;
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Starts a GET. timeoutMs bounds the whole request (0 or less: the
    // default). Ending the subscription drops the request: its callback is
    // then never called.
    Subscription get(const std::string& url, int32_t timeoutMs, Callback callback) {
        return subscriptions_.make(start(url, timeoutMs, std::move(callback)));
    }
    // Moves requests on and calls the callbacks of finished ones.
    virtual void update() = 0;
    // Requests started and not yet finished or cancelled.
    virtual size_t pending() const = 0;
    // How long the main loop may sleep before update() is due again, in ms;
    // nothing while no request is in flight.
    virtual std::optional<double> waitHintMs() const {
        if (pending() == 0) return std::nullopt;
        return 0.0;
    }

protected:
    // Starts a request; a non-zero id.
    virtual HttpRequestId start(const std::string& url, int32_t timeoutMs, Callback callback) = 0;
    // Drops a request. Unknown ids (finished ones among them) are ignored.
    virtual void cancel(HttpRequestId id) = 0;

private:
    SubscriptionSource subscriptions_;
};

}  // namespace tnd
