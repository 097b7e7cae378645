// webshot: one page of the local app server as the game's web view shows it.
//   webshot PATH_AND_QUERY WIDTH HEIGHT OUT.png [SCROLL [SCALE]]
// Starts the app server on a free loopback port, loads the page into a web
// view of WIDTH × HEIGHT, waits for it and its pictures, and saves the
// viewport (scrolled by SCROLL pixels, drawn at SCALE screen pixels per
// page pixel, 1 to 4) as a PNG.
#include "AppServer.h"

#include "engine/data/PngEncoder.h"
#include "engine/render/FontSet.h"
#include "engine/system/CurlHttpClient.h"
#include "engine/web/WebView.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <thread>

int main(int argc, char** argv) {
    if (argc < 5) {
        std::cerr << "usage: webshot PATH_AND_QUERY WIDTH HEIGHT OUT.png [SCROLL [SCALE]]\n";
        return 2;
    }
    const int width = std::atoi(argv[2]), height = std::atoi(argv[3]);
    const int scroll = argc > 5 ? std::atoi(argv[5]) : 0;
    const double scale = argc > 6 ? std::atof(argv[6]) : 1;
    if (width < 1 || height < 1 || width > 2048 || height > 4096) return 2;
    tnd::AppServer server(std::string(TND_SOURCE_ASSET_DIR) + "/pictures");
    if (!server.start()) return 1;
    tnd::CurlHttpClient http;
    tnd::FontSet fonts;
    tnd::WebView view(http, fonts);
    view.setViewportSize(width, height);
    std::string failure;
    view.onError = [&failure](const std::string& why) { failure = why; };
    view.load("http://127.0.0.1:" + std::to_string(server.port()) + argv[1]);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while ((view.isLoading() || http.pending() > 0) && std::chrono::steady_clock::now() < end) {
        http.update();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (!view.isLoaded()) {
        std::cerr << "webshot: no page: " << failure << "\n";
        return 1;
    }
    view.scrollTo(scroll);
    tnd::WebCanvas page = view.page()->draw(scale);
    const int top = static_cast<int>(view.scrollY() * page.scale());
    const int rows = std::min(static_cast<int>(height * page.scale()), page.height() - top);
    auto png = tnd::PngEncoder::encodeRgba(page.pixels().data() + static_cast<size_t>(top) * page.width() * 4,
                                           page.width(), rows, page.width() * 4);
    if (!png.ok()) return 1;
    std::ofstream out(argv[4], std::ios::binary);
    out.write(reinterpret_cast<const char*>(png.bytes.data()), static_cast<std::streamsize>(png.bytes.size()));
    std::cout << "title: " << view.title() << "\n";
    return out ? 0 : 1;
}
