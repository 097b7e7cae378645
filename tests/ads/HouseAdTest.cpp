/*
 * Drives the two house ads, a full-screen page and an app wall, through loading, success, failure
 * and closing. Starting an ad sends a request to the fake HTTP client; answer replies to it, and
 * the page's title decides between kLoaded and kFailed. The two ads treat failure differently: the
 * full-screen one closes and stays off, while the wall stays open and loads again at its next
 * start. A full-screen page that gets no reply is closed by a time limit instead.
 */
#include <gtest/gtest.h>

#include "AdsFixture.h"
#include "ads/AdAppJisha.h"
#include "ads/AdBoxes.h"
#include "ads/AdZengamen.h"
#include "ads/Appjisha.h"
#include "ads/Zengamen.h"
#include "engine/display/Shape.h"
#include "engine/web/WebView.h"

namespace tnd::test {
namespace {

// Only the title varies between the tests; the body is always the same, so a different outcome
// comes from the title.
std::string page(const std::string& title) {
    return "<html><head><title>" + title + "</title></head><body><p>광고</p></body></html>";
}

class HouseAdTest : public AdsFixture {
protected:
    Zengamen& zengamen() { return *ads->jishaZengamen; }
    Appjisha& wall() { return *ads->jishaWall; }
    // Replies to the newest request, so an ad must have sent one before. The ticks afterwards let
    // the reply arrive and the ad's state follow it.
    void answer(int status, const std::string& body) {
        http.respond(http.requests().back().id, status, body);
        run(2);
    }
};

// A title of nothing but white space counts as empty. 404 is found inside a longer title, but not
// when its digits are spaced apart, and a harmless word such as "notable" must pass.
TEST_F(HouseAdTest, ATitleIsFailedWhenEmptyOrWithAnErrorWordAnywhere) {
    const struct {
        const char* title;
        bool failed;
    } cases[] = {
        {"", true},          {"404", true},          {"Error 404", true},    {"Not Found", true},
        {"ページが見つかりません", true}, {"추천 게임", false},      {"Notice", true},
        {"notable", false},  {"4 0 4", false},        {" \n\t ", true},
    };
    for (const auto& c : cases) EXPECT_EQ(AdWebPart::failedTitle(c.title), c.failed) << c.title;
}

TEST_F(HouseAdTest, TheFullScreenAdAsksForItsAddressAndShowsFromTheStartOfLoading) {
    ads->startHouseAd();
    EXPECT_EQ(ads->zengamenCnt, 1);
    ASSERT_EQ(http.requests().size(), 1u);
    // rfind with position 0 can match at the start alone, so this is a prefix test. It leaves out
    // the value of xram, which is checked below by range.
    EXPECT_EQ(lastUrl().rfind("http:///app_cm/300x250_disp_ver2.php?app_id=21&d_h=960&d_w=640&v_no=1.0.0"
                              "&airVer=0&xram=", 0),
              0u)
        << lastUrl();
    const int xram = std::stoi(lastUrl().substr(lastUrl().rfind('=') + 1));
    EXPECT_GE(xram, 1);
    EXPECT_LE(xram, 1000);
    // Showing while it loads, so the title waits for it (at most 3 s).
    EXPECT_TRUE(ads->houseAdShowing());
    EXPECT_TRUE(zengamen().pressTrap());
}

TEST_F(HouseAdTest, AGoodPageShowsInItsFrame) {
    ads->startFooter();
    ads->startHouseAd();
    // The banners pause as soon as the ad starts, before any page has arrived.
    EXPECT_FALSE(ads->boxes().bottom().visible()) << "banners pause";
    answer(200, page("추천 게임"));
    EXPECT_EQ(zengamen().state, Zengamen::kLoaded);
    EXPECT_TRUE(zengamen().getChildByName("ad_waku")->visible());
    EXPECT_EQ(zengamen().page().view().y(), 283);
    // The close button resumes the banners.
    ASSERT_TRUE(tap(*static_cast<DisplayObjectContainer*>(zengamen().getChildByName("ad_waku"))
                         ->getChildByName("close_btn")));
    EXPECT_FALSE(ads->houseAdShowing());
    EXPECT_TRUE(ads->boxes().bottom().visible());
}

// A failure is final for this ad: the request count stays the same at the second start. The blanks
// around 404 do not hide the error word.
TEST_F(HouseAdTest, AnErrorTitleRemovesTheAdAtOnceAndForTheRun) {
    ads->startFooter();
    ads->startHouseAd();
    answer(200, page(" 404 "));
    EXPECT_EQ(zengamen().state, Zengamen::kFailed);
    EXPECT_FALSE(ads->houseAdShowing());
    EXPECT_TRUE(ads->boxes().bottom().visible()) << "banners resume";
    const size_t asked = http.requests().size();
    ads->startHouseAd();
    EXPECT_EQ(http.requests().size(), asked) << "a failed ad loads nothing again";
    EXPECT_FALSE(ads->houseAdShowing());
}

// The exact 72 ticks of the game's clock: AdScenario. The fixture's clock
// adds tick times up and reaches 3000 ms a hair after the 72nd tick.
TEST_F(HouseAdTest, AHangingPageClosesAfterThreeSecondsAtEveryStart) {
    // The second round shows that the limit is armed again at each start. A timeout leaves the
    // state at kNew, not kFailed, so the ad may try again.
    for (int round = 0; round < 2; ++round) {
        ads->startHouseAd();
        // At 3000 / 72, about 41.7 ms a tick, 71 ticks make some 2958 ms and the ad must still
        // show. Two more pass 3000 ms with a tick to spare for rounding.
        run(71);
        EXPECT_TRUE(ads->houseAdShowing()) << round;
        run(2);
        EXPECT_FALSE(ads->houseAdShowing()) << round;
        EXPECT_EQ(zengamen().state, Zengamen::kNew) << round;
    }
    // A late good answer after a closing is a new load next time, which still has its limit.
    ads->startHouseAd();
    answer(200, page("추천 게임"));
    EXPECT_EQ(zengamen().state, Zengamen::kLoaded);
    // About 4170 ms, well past the limit, which therefore no longer applies to a loaded page.
    run(100);
    EXPECT_TRUE(ads->houseAdShowing()) << "a loaded page stays until closed";
}

// The earlier success must not switch the limit off for good: a new start returns the state to
// kNew and has to close by itself when no reply comes.
TEST_F(HouseAdTest, AfterAGoodLoadAndAClosingAHangingPageStillClosesByItself) {
    ads->startHouseAd();
    answer(200, page("추천 게임"));
    ASSERT_EQ(zengamen().state, Zengamen::kLoaded);
    zengamen().call_zengamen_stop();
    ads->startHouseAd();
    EXPECT_EQ(zengamen().state, Zengamen::kNew);
    run(71);
    EXPECT_TRUE(ads->houseAdShowing());
    run(2);
    EXPECT_FALSE(ads->houseAdShowing());
}

// Takes the white space title through the whole load, where the title table calls failedTitle
// directly.
TEST_F(HouseAdTest, AWhiteSpaceTitleFails) {
    ads->startHouseAd();
    answer(200, page("  \n  "));
    EXPECT_EQ(zengamen().state, Zengamen::kFailed);
}

TEST_F(HouseAdTest, TheAppWallAsksForItsListAndTrapsPresses) {
    ads->startJishaWall();
    EXPECT_TRUE(ads->jishaWallShowing());
    EXPECT_EQ(lastUrl().rfind("http:///prof/index_ver3.php?app_id=21&v_no=1.0.0&width=620&height=840&airVer=0&xram=",
                              0),
              0u)
        << lastUrl();
    EXPECT_TRUE(wall().pressTrap());
    answer(200, page("앱 목록"));
    EXPECT_EQ(wall().state, Appjisha::kLoaded);
    // The page asked for at 620 by 840 fits the 640 by 960 stage from here: 10 + 620 = 630 and 110
    // + 840 = 950.
    EXPECT_EQ(wall().page().view().x(), 10);
    EXPECT_EQ(wall().page().view().y(), 110);
    ads->_stop_jishaWall();
    EXPECT_FALSE(ads->jishaWallShowing());
    // The good page stays: the next opening asks nothing.
    const size_t asked = http.requests().size();
    ads->startJishaWall();
    EXPECT_EQ(http.requests().size(), asked);
    EXPECT_EQ(wall().page().view().y(), 110);
}

TEST_F(HouseAdTest, AFailedWallPageStaysOpenAndLoadsAgainNextTime) {
    ads->startJishaWall();
    answer(200, page(""));
    EXPECT_EQ(wall().state, Appjisha::kFailed);
    EXPECT_TRUE(ads->jishaWallShowing());
    // The wall itself stays open, but its page is moved to the parking position, so the failed
    // content is not in the place of a good list.
    EXPECT_EQ(wall().page().view().y(), AdAppJisha::kParkY);
    ads->_stop_jishaWall();
    const size_t asked = http.requests().size();
    ads->startJishaWall();
    // Exactly one more request: the failed page is not kept, unlike the good one in the test
    // before.
    EXPECT_EQ(http.requests().size(), asked + 1);
}

}  // namespace
}  // namespace tnd::test
