#pragma once

#include "engine/system/HttpClient.h"

#include <map>
#include <memory>
#include <string>

#include <curl/curl.h>

namespace tnd {

// HttpClient on libcurl's multi interface, polled by update(); no signals,
// asynchronous name lookup, so update() never blocks. Redirects are followed
// (http and https only, at most 5); bodies above kMaxBodyBytes fail.
class CurlHttpClient : public HttpClient {
public:
    static constexpr size_t kMaxBodyBytes = 8u * 1024u * 1024u;
    static constexpr double kPollMs = 10;

    CurlHttpClient();
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    void update() override;
    size_t pending() const override { return requests_.size(); }
    // curl's own next timeout, at most kPollMs: the loop does not wait on
    // curl's sockets, so an answer is picked up within kPollMs.
    std::optional<double> waitHintMs() const override;

protected:
    HttpRequestId start(const std::string& url, int32_t timeoutMs, Callback callback) override;
    void cancel(HttpRequestId id) override;

private:
    struct Request;

    void finish(HttpRequestId id, HttpResult result);

    CURLM* multi_ = nullptr;
    std::map<HttpRequestId, std::unique_ptr<Request>> requests_;
    HttpRequestId nextId_ = 1;
};

}  // namespace tnd
