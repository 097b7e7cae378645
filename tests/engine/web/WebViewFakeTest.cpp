#include <gtest/gtest.h>

#include "engine/display/Bitmap.h"
#include "engine/render/FontSet.h"
#include "engine/system/FakeHttpClient.h"
#include "engine/web/WebImages.h"
#include "engine/web/WebView.h"

namespace tnd {
namespace {

// The web view over the fake HTTP client: what it asks for and how it copes
// with answers a real server rarely gives.
class WebViewFakeTest : public ::testing::Test {
protected:
    void SetUp() override {
        view.setViewportSize(200, 100);
        view.onTitle = [this](const std::string& t) { titles.push_back(t); };
        view.onError = [this](const std::string& why) { errors.push_back(why); };
    }
    void settle() {
        for (int i = 0; i < 5; ++i) http.update();
    }

    FakeHttpClient http;
    FontSet fonts;
    WebView view{http, fonts};
    std::vector<std::string> titles;
    std::vector<std::string> errors;
};

TEST_F(WebViewFakeTest, LinkedStyleSheetsApplyAndMissingOnesAreSkipped) {
    http.setAnswer("http://h/p", 200,
                   "<html><head><title>t</title><link rel='stylesheet' href='/a.css'>"
                   "<link rel='stylesheet' href='css/none.css'></head><body>가나다</body></html>");
    http.setAnswer("http://h/a.css", 200, "body { background-color: #123456; margin: 0; }");
    http.setAnswer("http://h/css/none.css", 404, "nothing here");
    view.load("http://h/p");
    settle();
    ASSERT_TRUE(view.isLoaded());
    EXPECT_EQ(titles, std::vector<std::string>{"t"});
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(view.page()->draw().pixel(150, 90) & 0xFFFFFF, 0x123456u);
    // Each sheet was asked for once, the page once.
    EXPECT_EQ(http.requests().size(), 3u);
}

TEST_F(WebViewFakeTest, APageAsksForAtMostSoManyPictures) {
    std::string html = "<html><body>";
    for (int i = 0; i < 100; ++i) html += "<img src='/p" + std::to_string(i) + ".png'>";
    http.setAnswer("http://h/many", 200, html + "</body></html>");
    view.load("http://h/many");
    settle();
    ASSERT_TRUE(view.isLoaded());
    EXPECT_EQ(http.requests().size(), 1 + WebImages::kMaxPictures);
}

TEST_F(WebViewFakeTest, ANewLoadDropsTheOneUnderWay) {
    view.load("http://h/slow");
    view.load("http://h/fast");
    ASSERT_EQ(http.requests().size(), 2u);
    http.respond(http.requests()[0].id, 200, "<title>old</title>");
    http.respond(http.requests()[1].id, 200, "<title>new</title>");
    settle();
    EXPECT_EQ(titles, std::vector<std::string>{"new"});
    EXPECT_EQ(view.location(), "http://h/fast");
}

TEST_F(WebViewFakeTest, ANetworkFailureIsAnErrorAndClearShowsNothing) {
    view.load("http://h/down");
    http.fail(http.requests()[0].id, "connection refused");
    settle();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "connection refused");
    http.setAnswer("http://h/up", 200, "<title>up</title>");
    view.load("http://h/up");
    settle();
    ASSERT_TRUE(view.isLoaded());
    view.clear();
    EXPECT_FALSE(view.isLoaded());
    EXPECT_EQ(view.page(), nullptr);
    EXPECT_EQ(view.location(), "");
    EXPECT_FALSE(view.pressAt(10, 10));
}

// Canvas pixels darker than mid grey.
int darkPixels(const WebCanvas& canvas) {
    int n = 0;
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x) n += (canvas.pixel(x, y) & 0xFF) < 128;
    return n;
}

TEST_F(WebViewFakeTest, APixelScaleDrawsThePageSharperAtTheSameSize) {
    http.setAnswer("http://h/p", 200,
                   "<html><body style='margin:0'><div style='width:100px;height:50px;background-color:#FF0000'>"
                   "</div>가나다 행성</body></html>");
    view.load("http://h/p");
    settle();
    ASSERT_TRUE(view.isLoaded());
    const int ink1 = darkPixels(view.page()->draw(1));
    view.setPixelScale(2);
    auto* shown = static_cast<Bitmap*>(view.getChildAt(0));
    ASSERT_NE(shown->bitmapData(), nullptr);
    EXPECT_EQ(shown->bitmapData()->width(), 400);
    EXPECT_EQ(shown->bitmapData()->unitWidth(), 200);
    WebCanvas sharp = view.page()->draw(2);
    EXPECT_EQ(sharp.pixel(199, 99) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(sharp.pixel(201, 101) & 0xFFFFFF, 0xFFFFFFu);
    // The text covers about four times the pixels, where it was.
    EXPECT_GT(darkPixels(sharp), ink1 * 3);
    EXPECT_LT(darkPixels(sharp), ink1 * 5);
}

TEST_F(WebViewFakeTest, OnlyWebLinksToAnotherPageAreFollowed) {
    const struct {
        const char* href;
        bool followed;
    } cases[] = {
        {"/next", true},
        {"HTTPS://h/secure", true},
        {"other#part", true},
        {"#part", false},
        {"javascript:alert(1)", false},
        {"mailto:a@b", false},
        {"file:///etc/passwd", false},
    };
    for (const auto& c : cases) {
        http.setAnswer("http://h/p", 200,
                       std::string("<html><body style='margin:0'><a style='display:block;height:100px' href='") +
                           c.href + "'>링크</a></body></html>");
        view.load("http://h/p");
        settle();
        ASSERT_TRUE(view.isLoaded()) << c.href;
        std::vector<std::string> asked;
        view.onNavigating = [&asked](const std::string& a) {
            asked.push_back(a);
            return false;
        };
        view.pressAt(10, 10);
        EXPECT_EQ(asked.size(), c.followed ? 1u : 0u) << c.href;
        view.onNavigating = nullptr;
    }
}

}  // namespace
}  // namespace tnd
