#include "engine/system/CurlHttpClient.h"

#include <httplib.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <string>
#include <thread>

namespace tnd {
namespace {

// A loopback server for the test's lifetime.
struct LoopbackServer {
    httplib::Server server;
    std::thread thread;
    std::atomic<bool> release{false};
    int port = 0;

    LoopbackServer() {
        server.Get("/ok", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content("hello " + req.get_param_value("ram"), "text/plain");
        });
        server.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            for (int i = 0; i < 300 && !release; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            res.set_content("late", "text/plain");
        });
        server.Get("/moved", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("/ok?ram=7");
        });
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LoopbackServer() {
        release = true;
        server.stop();
        thread.join();
    }
    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port) + path;
    }
};

// Runs the client's update loop until the request has finished (bounded).
std::optional<HttpResult> fetch(CurlHttpClient& http, const std::string& url, int32_t timeoutMs) {
    std::optional<HttpResult> result;
    Subscription request = http.get(url, timeoutMs, [&](const HttpResult& r) { result = r; });
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!result && std::chrono::steady_clock::now() < deadline) {
        http.update();
        if (!result) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return result;
}

TEST(CurlHttpClient, AnswersSuccessHttpErrorsAndRedirects) {
    LoopbackServer server;
    CurlHttpClient http;

    std::optional<HttpResult> ok = fetch(http, server.url("/ok?ram=42&os=2"), 5000);
    ASSERT_TRUE(ok);
    EXPECT_TRUE(ok->ok);
    EXPECT_EQ(ok->status, 200);
    EXPECT_EQ(ok->body, "hello 42");
    EXPECT_EQ(ok->error, "");

    std::optional<HttpResult> missing = fetch(http, server.url("/nothing"), 5000);
    ASSERT_TRUE(missing);
    EXPECT_FALSE(missing->ok) << "a 404 is not a success";
    EXPECT_EQ(missing->status, 404);
    EXPECT_EQ(missing->error, "HTTP 404");

    std::optional<HttpResult> moved = fetch(http, server.url("/moved"), 5000);
    ASSERT_TRUE(moved);
    EXPECT_TRUE(moved->ok);
    EXPECT_EQ(moved->body, "hello 7");
    EXPECT_EQ(http.pending(), 0u);
}

TEST(CurlHttpClient, RefusedConnectionAndTimeoutAreErrors) {
    int closedPort = 0;
    {
        LoopbackServer gone;
        closedPort = gone.port;
    }
    CurlHttpClient http;
    std::optional<HttpResult> refused =
        fetch(http, "http://127.0.0.1:" + std::to_string(closedPort) + "/ok", 5000);
    ASSERT_TRUE(refused);
    EXPECT_FALSE(refused->ok);
    EXPECT_EQ(refused->status, 0);
    EXPECT_FALSE(refused->error.empty());

    LoopbackServer server;
    auto start = std::chrono::steady_clock::now();
    std::optional<HttpResult> slow = fetch(http, server.url("/slow"), 150);
    auto took = std::chrono::steady_clock::now() - start;
    ASSERT_TRUE(slow);
    EXPECT_FALSE(slow->ok);
    EXPECT_EQ(slow->error.rfind("timeout", 0), 0u) << slow->error;
    EXPECT_LT(took, std::chrono::seconds(2));
}

TEST(CurlHttpClient, WaitHintIsNothingWhenIdleAndShortWhileRequestsRun) {
    LoopbackServer server;
    CurlHttpClient http;
    EXPECT_FALSE(http.waitHintMs());
    Subscription refused = http.get("ftp://127.0.0.1/", 1000, nullptr);
    EXPECT_EQ(http.waitHintMs(), 0.0) << "an early failure is delivered by the next update";
    refused.reset();
    Subscription slow = http.get(server.url("/slow"), 5000, nullptr);
    for (int i = 0; i < 5; ++i) {
        http.update();
        std::optional<double> hint = http.waitHintMs();
        ASSERT_TRUE(hint);
        EXPECT_GE(*hint, 0.0);
        EXPECT_LE(*hint, CurlHttpClient::kPollMs);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

TEST(CurlHttpClient, CallbacksOnlyFromUpdateAndNeverAfterCancel) {
    LoopbackServer server;
    CurlHttpClient http;
    int calls = 0;
    std::string badError;
    Subscription file = http.get("file:///etc/passwd", 1000, [&](const HttpResult& r) {
        ++calls;
        badError = r.error;
    });
    Subscription empty = http.get("", 1000, [&](const HttpResult&) { ++calls; });
    EXPECT_EQ(calls, 0) << "not even a refusal is called back from get()";
    EXPECT_EQ(http.pending(), 2u);
    http.update();
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(badError, "not an http or https address");

    bool cancelledCalled = false;
    Subscription cancelled = http.get(server.url("/ok"), 5000, [&](const HttpResult&) {
        cancelledCalled = true;
    });
    http.update();
    cancelled.reset();
    cancelled.reset();
    EXPECT_EQ(http.pending(), 0u);

    // A callback may start the next request.
    std::optional<HttpResult> second;
    Subscription next;
    Subscription first = http.get(server.url("/ok?ram=1"), 5000, [&](const HttpResult&) {
        next = http.get(server.url("/ok?ram=2"), 5000, [&](const HttpResult& r) { second = r; });
    });
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!second && std::chrono::steady_clock::now() < deadline) {
        http.update();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(second);
    EXPECT_EQ(second->body, "hello 2");
    EXPECT_FALSE(cancelledCalled);
}

}  // namespace
}  // namespace tnd
