/*
 * Drives PacedHttpClient over an inner client that answers after a set number of polls, so a test
 * can state exactly how many polls one settle() call makes. Requests enter through the paced
 * client, are held by the inner one, and come back as callbacks run from its update(). Paced gives
 * the inner client away but keeps a raw pointer to it, through which the tests read the poll
 * counter.
 */
#include "launcher/PacedHttpClient.h"

#include <gtest/gtest.h>

#include <map>

namespace tnd {
namespace {

// Answers each request after a given number of polls, or never (-1).
class PolledHttpClient : public HttpClient {
public:
    explicit PolledHttpClient(std::map<std::string, int> pollsByUrl) : pollsByUrl_(std::move(pollsByUrl)) {}

    void update() override {
        ++polls;
        for (auto it = open_.begin(); it != open_.end();) {
            // A negative count stops the test before the decrement, so it stays negative and the
            // request stays open. A count of 1 drops to 0 on the first poll and is answered there;
            // 40 is answered on the 40th.
            if (it->second.pollsLeft < 0 || --it->second.pollsLeft > 0) {
                ++it;
                continue;
            }
            // The entry leaves the map before its callback runs, because the callback may start
            // another request and so change the map. Map insertion keeps the iterator valid.
            Callback callback = std::move(it->second.callback);
            it = open_.erase(it);
            callback(HttpResult{true, 200, "ok", ""});
        }
    }
    size_t pending() const override { return open_.size(); }

    int polls = 0;

protected:
    HttpRequestId start(const std::string& url, int32_t, Callback callback) override {
        // at() throws for an address missing from the table, so a test has to plan each address it
        // requests.
        open_[nextId_] = {pollsByUrl_.at(url), std::move(callback)};
        return nextId_++;
    }
    void cancel(HttpRequestId id) override { open_.erase(id); }

private:
    struct Open {
        int pollsLeft = 0;
        Callback callback;
    };
    std::map<std::string, int> pollsByUrl_;
    std::map<HttpRequestId, Open> open_;
    HttpRequestId nextId_ = 1;
};

struct Paced {
    Paced() {
        auto inner = std::make_unique<PolledHttpClient>(std::map<std::string, int>{
            {"http://quick/", 1}, {"http://slow/", 40}, {"http://never/", -1}, {"http://next/", 5}});
        // Taken before the move; the pointer is good for as long as client lives.
        polled = inner.get();
        client = std::make_unique<PacedHttpClient>(std::move(inner));
    }
    PolledHttpClient* polled = nullptr;
    std::unique_ptr<PacedHttpClient> client;
};

TEST(PacedHttpClient, SettleWaitsForYoungRequestsIncludingOnesTheirAnswersStart) {
    Paced paced;
    std::vector<std::string> answered;
    Subscription next;
    Subscription slow = paced.client->get("http://slow/", 0, [&](const HttpResult&) {
        answered.push_back("slow");
        next = paced.client->get("http://next/", 0, [&](const HttpResult&) { answered.push_back("next"); });
    });
    Subscription quickRequest = paced.client->get("http://quick/", 0, [&](const HttpResult&) { answered.push_back("quick"); });
    paced.client->settle(60000);
    EXPECT_EQ(answered, (std::vector<std::string>{"quick", "slow", "next"}));
    // The slow answer comes on poll 40 and starts the next request, whose five polls are 41 to 45.
    EXPECT_EQ(paced.polled->polls, 45);
    EXPECT_EQ(paced.client->pending(), 0u);

    paced.client->settle(60000);  // nothing in flight: one poll, no wait
    EXPECT_EQ(paced.polled->polls, 46);
}

TEST(PacedHttpClient, OldAndCancelledRequestsAreNotWaitedFor) {
    Paced paced;
    bool never = false;
    Subscription old = paced.client->get("http://never/", 0, [&](const HttpResult&) { never = true; });
    paced.client->settle(20);  // waits until the request is 20 ms old, then lets it be
    EXPECT_FALSE(never);
    EXPECT_EQ(paced.client->pending(), 1u);

    const int polls = paced.polled->polls;
    bool quick = false;
    Subscription quickRequest = paced.client->get("http://quick/", 0, [&](const HttpResult&) { quick = true; });
    paced.client->settle(20);  // the old request does not hold the young one back
    EXPECT_TRUE(quick);
    EXPECT_EQ(paced.polled->polls, polls + 1);

    Subscription young = paced.client->get("http://never/", 0, nullptr);
    // Resetting the subscription cancels the request, so its youth no longer makes settle() wait:
    // one poll is enough.
    young.reset();
    paced.client->settle(20);  // returns at once
    EXPECT_EQ(paced.polled->polls, polls + 2);
}

}  // namespace
}  // namespace tnd
