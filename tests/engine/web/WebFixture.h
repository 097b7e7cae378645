#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "AppServer.h"
#include "engine/render/FontSet.h"
#include "engine/system/CurlHttpClient.h"
#include "engine/web/WebView.h"

namespace tnd {

// A web view over the real HTTP client, talking to the local app server on
// a free loopback port; pump() runs the main loop's HTTP step until a
// condition holds or five seconds pass.
class WebFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.start());
        view = std::make_shared<WebView>(http, fonts);
        view->setViewportSize(480, 400);
        view->onTitle = [this](const std::string& t) { titles.push_back(t); };
        view->onLoaded = [this] { ++loads; };
        view->onError = [this](const std::string& why) { errors.push_back(why); };
    }

    std::string address(const std::string& pathAndQuery) const {
        return "http://127.0.0.1:" + std::to_string(server.port()) + pathAndQuery;
    }

    bool pump(const std::function<bool()>& done, int timeoutMs = 5000) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (std::chrono::steady_clock::now() < end) {
            http.update();
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
    // Loads and waits until the page and everything it fetches have arrived.
    bool loadAndSettle(const std::string& pathAndQuery) {
        view->load(address(pathAndQuery));
        return pump([this] { return !view->isLoading() && http.pending() == 0; });
    }

    AppServer server{std::string(TND_SOURCE_ASSET_DIR) + "/pictures"};
    CurlHttpClient http;
    FontSet fonts;
    std::shared_ptr<WebView> view;
    std::vector<std::string> titles;
    std::vector<std::string> errors;
    int loads = 0;
};

}  // namespace tnd
