#include "WebFixture.h"

#include "engine/display/Bitmap.h"
#include "engine/display/Stage.h"
#include "engine/web/LinkRule.h"
#include "engine/web/WebImages.h"

namespace tnd {
namespace {

// Pixels of the shown page that are neither the page's background nor white.
int inkPixels(const WebView& view, std::uint32_t background) {
    WebCanvas canvas = view.page()->draw();
    int n = 0;
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x) {
            const std::uint32_t p = canvas.pixel(x, y) & 0xFFFFFF;
            n += p != background && p != 0xFFFFFF;
        }
    return n;
}

TEST_F(WebFixture, LaysOutAKoreanHouseAdAndReportsItsTitle) {
    ASSERT_TRUE(loadAndSettle("/app_cm/300x250_disp_ver2.php?app_id=21&d_h=960&d_w=640&v_no=1.0.0&airVer=0&xram=7"));
    EXPECT_TRUE(errors.empty());
    ASSERT_EQ(titles.size(), 1u);
    EXPECT_EQ(titles[0], "코르발린 추천 게임");
    EXPECT_EQ(loads, 1);
    EXPECT_TRUE(view->isLoaded());
    // The linked style sheet applied: the page background is the sheet's dark blue.
    WebCanvas canvas = view->page()->draw();
    EXPECT_EQ(canvas.pixel(2, canvas.height() - 2) & 0xFFFFFF, 0x1B2340u);
    // Hangul glyphs, the picture and the button were drawn.
    EXPECT_GT(inkPixels(*view, 0x1B2340), 5000);
    auto* shown = static_cast<Bitmap*>(view->getChildAt(0));
    ASSERT_NE(shown->bitmapData(), nullptr);
    EXPECT_EQ(shown->bitmapData()->width(), 480);
}

TEST_F(WebFixture, ThePagePictureArrivesAndIsDrawn) {
    ASSERT_TRUE(loadAndSettle("/app_cm/300x250_disp_ver2.php?app_id=21"));
    bool pictureAsked = false;
    for (const LoggedRequest& r : server.requests()) pictureAsked |= r.path == "/img/jewel7.svg" && r.status == 200;
    EXPECT_TRUE(pictureAsked);
    // The hero picture is 120 × 120 and centred at the top of the card.
    WebCanvas canvas = view->page()->draw();
    int coloured = 0;
    for (int y = 30; y < 150; ++y)
        for (int x = 180; x < 300; ++x) coloured += (canvas.pixel(x, y) & 0xFFFFFF) != 0x2C3763;
    EXPECT_GT(coloured, 3000);
}

TEST_F(WebFixture, APressOnALinkNavigatesAndMayBeCancelled) {
    ASSERT_TRUE(loadAndSettle("/prof/index_ver3.php?app_id=21&v_no=1.0.0&width=620&height=840&airVer=0"));
    EXPECT_EQ(titles.back(), "코르발린 앱 모음");
    std::vector<std::string> asked;
    bool allow = false;
    view->onNavigating = [&](const std::string& a) {
        asked.push_back(a);
        return allow;
    };
    // The first app row lies under the heading; a press on the heading is no link.
    EXPECT_FALSE(view->pressAt(100, 30));
    EXPECT_TRUE(asked.empty());
    EXPECT_FALSE(view->pressAt(200, 100));
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], address("/store?app=1"));
    EXPECT_NE(view->location().find("/prof/"), std::string::npos);
    allow = true;
    EXPECT_TRUE(view->pressAt(200, 100));
    ASSERT_TRUE(pump([this] { return !view->isLoading() && http.pending() == 0; }));
    EXPECT_EQ(view->location(), address("/store?app=1"));
    EXPECT_EQ(titles.back(), "Tindralis - 스토어");
}

TEST_F(WebFixture, ErrorTitlesAndEmptyTitlesArePagesWithTheirTitle) {
    server.setMode("app_cm", PageMode::NotFound);
    ASSERT_TRUE(loadAndSettle("/app_cm/300x250_disp_ver2.php?app_id=21"));
    EXPECT_EQ(titles.back(), "404 Not Found");
    EXPECT_TRUE(errors.empty());
    server.setMode("app_cm", PageMode::EmptyTitle);
    ASSERT_TRUE(loadAndSettle("/app_cm/300x250_disp_ver2.php?app_id=21"));
    EXPECT_EQ(titles.back(), "");
    EXPECT_EQ(loads, 2);
}

TEST_F(WebFixture, TitlesAreCollapsedAndTrimmed) {
    const struct {
        const char* raw;
        const char* reported;
    } cases[] = {{"  \n\t ", ""}, {" 404  Not\nFound ", "404 Not Found"}, {"광고", "광고"}, {"", ""}};
    for (const auto& c : cases) EXPECT_EQ(WebPage::collapseSpace(c.raw), c.reported) << c.raw;
}

TEST_F(WebFixture, NoAnswerIsAnErrorAndShowsNothing) {
    const std::string closed = "http://127.0.0.1:1/nothing";
    view->load(closed);
    ASSERT_TRUE(pump([this] { return !errors.empty(); }));
    EXPECT_TRUE(titles.empty());
    EXPECT_FALSE(view->isLoaded());
    view->load("file:///etc/passwd");
    ASSERT_TRUE(pump([this] { return errors.size() == 2; }));
    EXPECT_EQ(loads, 0);
}

TEST_F(WebFixture, AHangingPageStaysLoadingUntilStopped) {
    server.setMode("prof", PageMode::Hang);
    view->load(address("/prof/index_ver3.php?app_id=21"));
    EXPECT_FALSE(pump([this] { return !view->isLoading(); }, 300));
    view->stopLoading();
    EXPECT_EQ(http.pending(), 0u);
    EXPECT_TRUE(titles.empty());
    EXPECT_TRUE(errors.empty());
}

TEST_F(WebFixture, ATallPageScrollsWithinItsViewport) {
    view->setViewportSize(300, 200);
    ASSERT_TRUE(loadAndSettle("/prof/index_ver3.php?app_id=21&width=300&height=200"));
    const double most = view->maxScrollY();
    ASSERT_GT(most, 200);
    view->scrollTo(120);
    EXPECT_EQ(view->scrollY(), 120);
    EXPECT_EQ(view->getChildAt(0)->y(), -120);
    view->scrollTo(100000);
    EXPECT_EQ(view->scrollY(), most);
    view->scrollTo(-5);
    EXPECT_EQ(view->scrollY(), 0);
    // A link press lands on the page where it is scrolled to.
    std::string asked;
    view->onNavigating = [&](const std::string& a) {
        asked = a;
        return false;
    };
    view->scrollTo(most);
    view->pressAt(150, 90);
    EXPECT_EQ(asked, address("/store?app=5"));
}

TEST_F(WebFixture, ARedirectEndsAtItsFinalAddress) {
    // The game's share link redirects to the store page.
    ASSERT_TRUE(loadAndSettle("/kv-tnd"));
    EXPECT_EQ(titles.back(), "Tindralis - 스토어");
    EXPECT_EQ(view->location(), address("/store"));
    EXPECT_EQ(view->requestedAddress(), address("/kv-tnd"));
}

TEST(WebImagesTest, DecodesPicturesAndRefusesGarbage) {
    WebPicture picture;
    EXPECT_FALSE(WebImages::decode("", picture));
    EXPECT_FALSE(WebImages::decode("not a picture at all", picture));
    const std::string svg =
        "<svg xmlns='http://www.w3.org/2000/svg' width='8' height='4'><rect width='8' height='4' fill='#FF0000'/></svg>";
    ASSERT_TRUE(WebImages::decode(svg, picture));
    EXPECT_EQ(picture.width, 8);
    EXPECT_EQ(picture.height, 4);
    EXPECT_EQ(picture.rgba[0], 255);
    EXPECT_EQ(picture.rgba[1], 0);
}

}  // namespace
}  // namespace tnd

namespace tnd {
namespace {

TEST_F(WebFixture, OnTheStageADragScrollsAndATapFollowsALink) {
    auto stage = std::make_shared<Stage>();
    view->setX(20);
    view->setY(30);
    view->setViewportSize(300, 200);
    stage->addChild(view);
    ASSERT_TRUE(loadAndSettle("/prof/index_ver3.php?app_id=21&width=300&height=200"));
    std::vector<std::string> asked;
    view->onNavigating = [&](const std::string& a) {
        asked.push_back(a);
        return false;
    };
    // A drag of 80 units up scrolls the page by 80 and follows no link.
    stage->pointerDown(0, 170, 150);
    stage->pointerMove(0, 170, 110);
    stage->pointerMove(0, 170, 70);
    stage->pointerUp(0, 170, 70);
    EXPECT_EQ(view->scrollY(), 80);
    EXPECT_TRUE(asked.empty());
    // Below the viewport the page is cut off: no press reaches it there.
    EXPECT_NE(stage->hitTarget(170, 260), view->getChildAt(0));
    // A tap (small travel) where the scrolled page shows its second row asks to go there.
    stage->pointerDown(0, 170, 170);
    stage->pointerMove(0, 172, 173);
    stage->pointerUp(0, 172, 173);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], address("/store?app=2"));
    // A press released outside the view ends there: later moves of the
    // unpressed pointer over it scroll nothing.
    stage->pointerDown(0, 170, 170);
    stage->pointerUp(0, 600, 500);
    stage->pointerMove(0, 170, 100);
    stage->pointerMove(0, 170, 40);
    EXPECT_EQ(view->scrollY(), 80);
    EXPECT_EQ(asked.size(), 1u);
}

TEST_F(WebFixture, AListenerMayDisposeOfTheView) {
    // The house advertisement drops its web view from inside these notifications.
    view->onTitle = [this](const std::string&) { view.reset(); };
    view->onLoaded = [] { FAIL() << "the view was gone"; };
    view->load(address("/app_cm/300x250_disp_ver2.php?app_id=21"));
    ASSERT_TRUE(pump([this] { return view == nullptr; }));
    pump([this] { return http.pending() == 0; }, 300);

    view = std::make_shared<WebView>(http, fonts);
    view->onError = [this](const std::string&) { view.reset(); };
    view->load("http://127.0.0.1:1/nothing");
    ASSERT_TRUE(pump([this] { return view == nullptr; }));
}

}  // namespace
}  // namespace tnd

namespace tnd {
namespace {

TEST_F(WebFixture, WithTheLinkRuleAHousePageSendsItsLinksToTheBrowser) {
    const std::string home = address("/prof/index_ver3.php?app_id=21&v_no=1.0.0&width=480&height=400&airVer=0");
    const std::string loaded = home + "&xram=33";
    const LinkRule rule("&xram=", "adnet.example");
    std::vector<std::string> browser;
    view->onNavigating = [&](const std::string& wanted) {
        LinkRequest request{view->location(), wanted, home, loaded, view->isLoaded()};
        if (rule.decide(request) == LinkTarget::View) return true;
        browser.push_back(wanted);
        return false;
    };
    ASSERT_TRUE(loadAndSettle(loaded.substr(address("").size())));
    EXPECT_FALSE(view->pressAt(200, 100));
    EXPECT_EQ(browser, std::vector<std::string>{address("/store?app=1")});
    EXPECT_EQ(view->location(), loaded);
}

}  // namespace
}  // namespace tnd
