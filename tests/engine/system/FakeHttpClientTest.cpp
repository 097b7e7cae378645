#include "engine/system/FakeHttpClient.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tnd {
namespace {

TEST(FakeHttpClient, RecordsRequestsAndAnswersAtTheNextUpdate) {
    FakeHttpClient http;
    std::vector<std::string> seen;
    auto record = [&](const HttpResult& r) {
        seen.push_back(std::to_string(r.ok) + " " + std::to_string(r.status) + " " + r.body +
                       r.error);
    };
    http.setAnswer("http://127.0.0.1/auto", 200, "yes");
    Subscription a = http.get("http://127.0.0.1/a", 0, record);
    Subscription b = http.get("http://127.0.0.1/b", 500, record);
    Subscription c = http.get("http://127.0.0.1/c", 0, record);
    Subscription automatic = http.get("http://127.0.0.1/auto", 0, record);
    ASSERT_EQ(http.requests().size(), 4u);
    EXPECT_EQ(http.requests()[1].url, "http://127.0.0.1/b");
    EXPECT_EQ(http.requests()[1].timeoutMs, 500);

    http.respond(a.id(), 404, "");
    http.fail(b.id(), "connection refused");
    EXPECT_TRUE(seen.empty());
    http.update();
    std::vector<std::string> expected = {"0 404 HTTP 404", "0 0 connection refused", "1 200 yes"};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(http.pending(), 1u);
    const HttpRequestId cancelled = c.id();
    c.reset();
    http.respond(cancelled, 200, "too late");
    http.update();
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_EQ(http.pending(), 0u);
}

}  // namespace
}  // namespace tnd
