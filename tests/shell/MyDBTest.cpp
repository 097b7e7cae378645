#include <gtest/gtest.h>

#include <memory>

#include "engine/system/FakeHttpClient.h"
#include "engine/system/Random.h"
#include "shell/MyDB.h"

namespace tnd {
namespace {

TEST(MyDB, OnlyASuccessfulAnswerCountsAsInstalled) {
    struct Case {
        const char* name;
        int32_t status;  // 0: a network error, no answer
        bool installed;
    };
    const Case cases[] = {{"ok", 200, true}, {"not found", 404, false}, {"server error", 503, false},
                          {"network error", 0, false}};
    for (const Case& c : cases) {
        FakeHttpClient http;
        Random random(7);
        MyDB db(http, random);
        int installed = 0;
        db._install("127.0.0.1:8080", "tnd", 1, [&] { ++installed; });
        ASSERT_EQ(http.requests().size(), 1u) << c.name;
        const FakeHttpClient::Request& request = http.requests()[0];
        const std::string prefix = "http://127.0.0.1:8080/install/tnd_install.php?ram=";
        ASSERT_EQ(request.url.rfind(prefix, 0), 0u) << request.url;
        const std::string ram = request.url.substr(prefix.size(), request.url.find('&') - prefix.size());
        EXPECT_GE(std::stoi(ram), 1) << request.url;
        EXPECT_LE(std::stoi(ram), 99999) << request.url;
        EXPECT_EQ(request.url.substr(request.url.find('&')), "&os=1") << request.url;
        EXPECT_TRUE(db.inFlight());

        if (c.status == 0)
            http.fail(request.id, "connection refused");
        else
            http.respond(request.id, c.status, "");
        http.update();
        EXPECT_EQ(installed, c.installed ? 1 : 0) << c.name;
        EXPECT_FALSE(db.inFlight()) << c.name;
    }
}

TEST(MyDB, OnePingPerRunAndNoAnswerAfterTheSenderIsGone) {
    FakeHttpClient http;
    Random random(7);
    int installed = 0;
    auto db = std::make_unique<MyDB>(http, random);
    db->_install("127.0.0.1", "tnd", 2, [&] { ++installed; });
    db->_install("127.0.0.1", "tnd", 2, [&] { ++installed; });
    ASSERT_EQ(http.requests().size(), 1u);

    const HttpRequestId id = http.requests()[0].id;
    db.reset();
    EXPECT_EQ(http.pending(), 0u);  // the request went with its sender
    http.respond(id, 200, "");
    http.update();
    EXPECT_EQ(installed, 0);
}

}  // namespace
}  // namespace tnd
