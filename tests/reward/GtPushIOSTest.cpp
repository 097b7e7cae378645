/*
 * Checks how GtPushIOS reads its environment word from a descriptor and how it turns a push token
 * into a registration request. The fixture puts a notifier on a virtual clock's timers and gives
 * GtPushIOS a fake HTTP client. _regist() merely asks for the token, and the request shows up once
 * turn() has run the timers, so the tests call _regist(), then turn(), then look at the recorded
 * requests.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/system/FakeHttpClient.h"
#include "engine/system/TimerQueue.h"
#include "engine/system/VirtualClock.h"
#include "reward/GtPushIOS.h"
#include "reward/RemoteNotifier.h"
#include "support/FileText.h"

namespace tnd {
namespace {

// The descriptor's environment marker, as the registration reads it.
TEST(GtPushIOSDescriptor, TheEnvironmentComesFromTheActiveMarker) {
    // An empty apn_div means that no active marker was found. The last test of this file shows the
    // effect: with such a descriptor _regist() returns false.
    struct Case {
        const char* name;
        std::string descriptor;
        const char* apn_div;
    } cases[] = {
        {"production only in a comment, development active",
         "<x>\n  <string>development</string>\n  <!--<string>production</string>-->\n</x>", "development"},
        {"development only in a comment, production active",
         "<x><!-- <string>development</string> --><string>production</string></x>", "production"},
        {"both active: production first", "<x><string>development</string><string>production</string></x>",
         "production"},
        {"both commented", "<x><!--<string>development</string>--><!--<string>production</string>--></x>", ""},
        {"neither", "<x><key>aps-environment</key></x>", ""},
        {"blanks, tabs and ideographic spaces inside the marker",
         "<x><string>\tdevel\xE3\x80\x80opment \r\n</string></x>", "development"},
        {"a second commented marker stays a marker (removed once)",
         "<x><!--<string>production</string>--><!--<string>production</string>--></x>", "production"},
        {"a marker at the very first character does not count", "<string>production</string>", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(GtPushIOS::apnDivOf(c.descriptor), c.apn_div) << c.name;
}

TEST(GtPushIOSDescriptor, TheShippedDescriptorIsDevelopment) {
    // The macro has to be a string literal, because it is joined to "/app.xml" by standing next to
    // it.
    EXPECT_EQ(GtPushIOS::apnDivOf(test::fileText(TND_SOURCE_ASSET_DIR "/app.xml")), "development");
}

class GtPushIOSTest : public ::testing::Test {
protected:
    std::unique_ptr<GtPushIOS> push(bool supported, const std::string& descriptor = kDevelopment) {
        // This destroys the notifier of an earlier call, so a GtPushIOS built on that one must be
        // gone before push() is called again.
        notifier = std::make_unique<RemoteNotifier>(timers, supported);
        return std::make_unique<GtPushIOS>("kv-tnd", "1", "127.0.0.1:9090", descriptor, *notifier, http, clock);
    }
    // The next loop turn: the token arrives.
    void turn() {
        // The clock moves first, because update() can run only what is due by then.
        clock.advance(2);
        timers.update();
    }

    static constexpr const char* kDevelopment = "<x><string>development</string></x>";
    VirtualClock clock;
    // Declared after clock, which it is built from, and before notifier, which uses it and is
    // therefore destroyed first.
    TimerQueue timers{clock};
    FakeHttpClient http;
    std::unique_ptr<RemoteNotifier> notifier;
};

TEST_F(GtPushIOSTest, OneRegistrationPerTokenWithItsFourKeys) {
    std::unique_ptr<GtPushIOS> p = push(true);
    EXPECT_TRUE(p->_regist());
    EXPECT_TRUE(http.requests().empty()) << "the token comes later";
    turn();
    ASSERT_EQ(http.requests().size(), 1u);
    EXPECT_EQ(http.requests()[0].url, std::string("http://127.0.0.1:9090/APN/regist.php?registration_id=") +
                                          RemoteNotifier::kToken + "&app_id=kv-tnd&client_id=1&apn_div=development");
    // Another turn shows that the token was used up by its one request and is not sent again.
    turn();
    EXPECT_EQ(http.requests().size(), 1u);
}

TEST_F(GtPushIOSTest, ASecondRegistrationWithinSixtySecondsDoesNothing) {
    std::unique_ptr<GtPushIOS> p = push(true);
    EXPECT_TRUE(p->_regist());
    turn();
    clock.moveWall(59000);
    EXPECT_FALSE(p->_regist());
    turn();
    EXPECT_EQ(http.requests().size(), 1u);
    // Together with the 59000 above this makes at least 60000 ms since the first registration. It
    // passes although the refused call was just 1000 ms ago, so a refusal does not start the wait
    // anew.
    clock.moveWall(1000);
    EXPECT_TRUE(p->_regist());
    turn();
    EXPECT_EQ(http.requests().size(), 2u);
}

// Nothing can ask the player: no subscription, no request, and _regist says so.
TEST_F(GtPushIOSTest, WithoutSupportOrMarkerNothingIsAsked) {
    struct Case {
        const char* name;
        bool supported;
        std::string descriptor;
    } cases[] = {{"no support", false, kDevelopment}, {"no marker", true, "<x></x>"}};
    // Either condition is enough by itself. The recorded requests are not cleared between the
    // cases, so the second check covers both.
    for (const Case& c : cases) {
        std::unique_ptr<GtPushIOS> p = push(c.supported, c.descriptor);
        EXPECT_FALSE(p->_regist()) << c.name;
        turn();
        EXPECT_TRUE(http.requests().empty()) << c.name;
    }
}

}  // namespace
}  // namespace tnd
