#include "engine/system/FakeHttpClient.h"

#include <utility>
#include <vector>

namespace tnd {

namespace {

HttpResult answer(int32_t status, const std::string& body) {
    HttpResult result;
    result.status = status;
    result.body = body;
    result.ok = status >= 200 && status < 300;
    if (!result.ok) result.error = "HTTP " + std::to_string(status);
    return result;
}

}  // namespace

HttpRequestId FakeHttpClient::start(const std::string& url, int32_t timeoutMs, Callback callback) {
    HttpRequestId id = nextId_++;
    requests_.push_back({id, url, timeoutMs});
    Open& open = open_[id];
    open.callback = std::move(callback);
    auto it = answers_.find(url);
    if (it != answers_.end()) {
        open.answered = true;
        open.result = it->second;
    }
    return id;
}

void FakeHttpClient::cancel(HttpRequestId id) { open_.erase(id); }

void FakeHttpClient::update() {
    std::vector<HttpRequestId> ready;
    for (const auto& [id, open] : open_)
        if (open.answered) ready.push_back(id);
    for (HttpRequestId id : ready) {
        auto it = open_.find(id);
        if (it == open_.end()) continue;  // cancelled by an earlier callback
        Open done = std::move(it->second);
        open_.erase(it);
        if (done.callback) done.callback(done.result);
    }
}

void FakeHttpClient::respond(HttpRequestId id, int32_t status, const std::string& body) {
    auto it = open_.find(id);
    if (it == open_.end()) return;
    it->second.answered = true;
    it->second.result = answer(status, body);
}

void FakeHttpClient::fail(HttpRequestId id, const std::string& error) {
    auto it = open_.find(id);
    if (it == open_.end()) return;
    it->second.answered = true;
    it->second.result = HttpResult{false, 0, "", error.empty() ? "network error" : error};
}

void FakeHttpClient::setAnswer(const std::string& url, int32_t status, const std::string& body) {
    answers_[url] = answer(status, body);
}

}  // namespace tnd
