#include "engine/system/CurlHttpClient.h"

#include <cctype>
#include <utility>
#include <vector>

namespace tnd {

struct CurlHttpClient::Request {
    static size_t collect(char* data, size_t size, size_t count, void* user) {
        auto* r = static_cast<Request*>(user);
        size_t bytes = size * count;
        if (r->body.size() + bytes > kMaxBodyBytes) {
            r->tooLarge = true;
            return 0;  // aborts the transfer
        }
        r->body.append(data, bytes);
        return bytes;
    }

    CURL* easy = nullptr;
    Callback callback;
    std::string body;
    bool tooLarge = false;
    char errorText[CURL_ERROR_SIZE] = {};
    // Set for requests that failed before reaching curl; delivered by update().
    bool failedEarly = false;
    HttpResult early;
};

namespace {


bool httpAddress(const std::string& url) {
    std::string scheme;
    for (char c : url) {
        if (c == ':') break;
        scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return (scheme == "http" || scheme == "https") && url.size() > scheme.size() + 3;
}

HttpResult resultOf(CURLcode code, long status, const std::string& errorText, bool tooLarge) {
    HttpResult result;
    result.status = static_cast<int32_t>(status);
    if (tooLarge) {
        result.error = "answer too large";
        return result;
    }
    if (code != CURLE_OK) {
        result.error = code == CURLE_OPERATION_TIMEDOUT ? "timeout" : curl_easy_strerror(code);
        if (!errorText.empty()) result.error += ": " + errorText;
        return result;
    }
    result.ok = status >= 200 && status < 300;
    if (!result.ok) result.error = "HTTP " + std::to_string(status);
    return result;
}

}  // namespace

CurlHttpClient::CurlHttpClient() {
    if (curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK) multi_ = curl_multi_init();
}

CurlHttpClient::~CurlHttpClient() {
    while (!requests_.empty()) cancel(requests_.begin()->first);
    if (multi_) curl_multi_cleanup(multi_);
    curl_global_cleanup();
}

HttpRequestId CurlHttpClient::start(const std::string& url, int32_t timeoutMs, Callback callback) {
    HttpRequestId id = nextId_++;
    if (nextId_ == 0) nextId_ = 1;
    auto request = std::make_unique<Request>();
    request->callback = std::move(callback);
    Request& r = *request;
    requests_[id] = std::move(request);

    if (!httpAddress(url)) {
        r.failedEarly = true;
        r.early.error = "not an http or https address";
        return id;
    }
    r.easy = multi_ ? curl_easy_init() : nullptr;
    if (!r.easy) {
        r.failedEarly = true;
        r.early.error = "network unavailable";
        return id;
    }
    long timeout = timeoutMs > 0 ? timeoutMs : kDefaultTimeoutMs;
    curl_easy_setopt(r.easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(r.easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(r.easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(r.easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(r.easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(r.easy, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(r.easy, CURLOPT_TIMEOUT_MS, timeout);
    curl_easy_setopt(r.easy, CURLOPT_USERAGENT, "Tindralis/1.0");
    curl_easy_setopt(r.easy, CURLOPT_WRITEFUNCTION, Request::collect);
    curl_easy_setopt(r.easy, CURLOPT_WRITEDATA, &r);
    curl_easy_setopt(r.easy, CURLOPT_ERRORBUFFER, r.errorText);
    curl_easy_setopt(r.easy, CURLOPT_PRIVATE, reinterpret_cast<void*>(static_cast<uintptr_t>(id)));
    if (curl_multi_add_handle(multi_, r.easy) != CURLM_OK) {
        curl_easy_cleanup(r.easy);
        r.easy = nullptr;
        r.failedEarly = true;
        r.early.error = "request could not start";
    }
    return id;
}

void CurlHttpClient::cancel(HttpRequestId id) {
    auto it = requests_.find(id);
    if (it == requests_.end()) return;
    if (CURL* easy = it->second->easy) {
        curl_multi_remove_handle(multi_, easy);
        curl_easy_cleanup(easy);
    }
    requests_.erase(it);
}

void CurlHttpClient::update() {
    if (requests_.empty()) return;
    std::vector<std::pair<HttpRequestId, HttpResult>> finished;
    for (auto& [id, request] : requests_)
        if (request->failedEarly) finished.emplace_back(id, request->early);
    if (multi_) {
        int running = 0;
        curl_multi_perform(multi_, &running);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            void* privateData = nullptr;
            curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &privateData);
            auto id = static_cast<HttpRequestId>(reinterpret_cast<uintptr_t>(privateData));
            auto it = requests_.find(id);
            if (it == requests_.end()) continue;
            Request& r = *it->second;
            long status = 0;
            curl_easy_getinfo(r.easy, CURLINFO_RESPONSE_CODE, &status);
            HttpResult result = resultOf(msg->data.result, status, r.errorText, r.tooLarge);
            result.body = std::move(r.body);
            char* effective = nullptr;
            curl_easy_getinfo(r.easy, CURLINFO_EFFECTIVE_URL, &effective);
            if (effective) result.finalUrl = effective;
            finished.emplace_back(id, std::move(result));
        }
    }
    for (auto& [id, result] : finished) finish(id, std::move(result));
}

std::optional<double> CurlHttpClient::waitHintMs() const {
    if (requests_.empty()) return std::nullopt;
    for (const auto& [id, request] : requests_)
        if (request->failedEarly) return 0.0;
    long timeout = -1;
    if (multi_) curl_multi_timeout(multi_, &timeout);
    if (timeout < 0 || timeout > kPollMs) return kPollMs;
    return double(timeout);
}

void CurlHttpClient::finish(HttpRequestId id, HttpResult result) {
    auto it = requests_.find(id);
    if (it == requests_.end()) return;  // cancelled by an earlier callback
    Callback callback = std::move(it->second->callback);
    cancel(id);
    if (callback) callback(result);
}

}  // namespace tnd
