#include "engine/render/RenderFixture.h"

#include "engine/display/Stage.h"
#include "engine/render/FontSet.h"
#include "engine/system/FakeHttpClient.h"
#include "engine/web/WebView.h"

namespace tnd {
namespace {

// The web view drawn by the game's renderer: the page shows inside its
// viewport at the node's place and nowhere else, scrolled as asked.
class WebViewDrawTest : public RenderFixture {};

TEST_F(WebViewDrawTest, ThePageShowsOnlyInsideItsViewport) {
    FakeHttpClient http;
    FontSet fonts;
    Stage stage;
    auto view = std::make_shared<WebView>(http, fonts);
    view->setX(80);
    view->setY(283);
    view->setViewportSize(480, 400);
    stage.addChild(view);
    http.setAnswer("http://h/tall", 200,
                   "<html><body style='margin:0;background-color:#123456'>"
                   "<div style='height:300px'></div><div style='height:300px;background-color:#FF0000'></div>"
                   "</body></html>");
    view->load("http://h/tall");
    for (int i = 0; i < 3; ++i) http.update();
    ASSERT_TRUE(view->isLoaded());
    video.draw(stage);
    EXPECT_EQ(pixel(100, 300), 0x123456u);
    EXPECT_EQ(pixel(100, 283 + 350), 0xFF0000u);
    // Below the viewport and beside it the page is cut off.
    EXPECT_NE(pixel(100, 283 + 450), 0xFF0000u);
    EXPECT_NE(pixel(60, 300), 0x123456u);
    view->scrollTo(200);
    video.draw(stage);
    EXPECT_EQ(pixel(100, 283 + 150), 0xFF0000u);
    EXPECT_EQ(pixel(100, 283 + 50), 0x123456u);
}

}  // namespace
}  // namespace tnd
