// Feeds arbitrary bytes to the web view's page reader as an HTML page: it is
// parsed, laid out, drawn and pressed at a few points. The page keeps to its
// bounds (at least the viewport, at most WebPage::kMaxHeight), the canvas
// is exactly the page, and the title comes back collapsed and trimmed.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/render/FontSet.h"
#include "engine/system/FakeHttpClient.h"
#include "engine/web/WebImages.h"
#include "engine/web/WebPage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static tnd::FontSet fonts;
    tnd::FakeHttpClient http;
    tnd::WebImages images(http);
    tnd::WebPage page(fonts, images);
    const std::string html(reinterpret_cast<const char*>(data), size);
    if (!page.build(html, "http://127.0.0.1:8080/app_cm/page.php?app_id=21", 480, 400)) return 0;
    if (page.height() < 400 || page.height() > tnd::WebPage::kMaxHeight) std::abort();
    tnd::WebCanvas canvas = page.draw();
    if (canvas.width() != 480 || canvas.height() != page.height()) std::abort();
    const std::string& title = page.title();
    if (!title.empty() && (title.front() == ' ' || title.back() == ' ')) std::abort();
    if (title.find("  ") != std::string::npos) std::abort();
    for (int y : {0, 50, 200, 399}) page.linkAt(240, y);
    return 0;
}
