#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace tnd {

struct HttpResult {
    bool ok = false;     // transport succeeded and the status is 2xx
    int32_t status = 0;  // HTTP status; 0 when no answer arrived
    std::string body;
    std::string error;   // why it failed ("HTTP 404", "timeout", ...); empty when ok
};

using HttpRequestId = uint32_t;

// Plain HTTP GET requests for the game's few calls to its servers. Requests
// run without blocking; callbacks are called only from update() on the main
// loop, so they never interrupt other work. Only http and https addresses are
// fetched; anything else fails (through the callback, like any other error).
class HttpClient {
public:
    using Callback = std::function<void(const HttpResult&)>;
    static constexpr int32_t kDefaultTimeoutMs = 30000;

    virtual ~HttpClient() = default;

    // Starts a GET. timeoutMs bounds the whole request (0 or less: the
    // default). Returns a non-zero id.
    virtual HttpRequestId get(const std::string& url, int32_t timeoutMs, Callback callback) = 0;
    // Drops a request; its callback is never called. Unknown ids are ignored.
    virtual void cancel(HttpRequestId id) = 0;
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
};

}  // namespace tnd
