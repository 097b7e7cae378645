#pragma once

#include "engine/system/HttpClient.h"

#include <map>
#include <string>
#include <vector>

namespace tnd {

// HttpClient for tests: records every request and answers only when the test
// says so (respond / fail), the callback then running at the next update().
// Answers set with setAnswer are given to every later request for that url.
class FakeHttpClient : public HttpClient {
public:
    struct Request {
        HttpRequestId id = 0;
        std::string url;
        int32_t timeoutMs = 0;
    };

    void update() override;
    size_t pending() const override { return open_.size(); }

    // Every request ever made, oldest first.
    const std::vector<Request>& requests() const { return requests_; }
    // Answers an open request: 2xx statuses succeed, others fail with "HTTP <status>".
    void respond(HttpRequestId id, int32_t status, const std::string& body);
    // Fails an open request without an answer (a network error).
    void fail(HttpRequestId id, const std::string& error);
    // Automatic answer for every later request to this exact url.
    void setAnswer(const std::string& url, int32_t status, const std::string& body);

protected:
    HttpRequestId start(const std::string& url, int32_t timeoutMs, Callback callback) override;
    void cancel(HttpRequestId id) override;

private:
    struct Open {
        Callback callback;
        bool answered = false;
        HttpResult result;
    };

    std::vector<Request> requests_;
    std::map<HttpRequestId, Open> open_;
    std::map<std::string, HttpResult> answers_;
    HttpRequestId nextId_ = 1;
};

}  // namespace tnd
