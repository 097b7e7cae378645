#pragma once

#include <memory>
#include <string>

#include "ads/AdManager.h"
#include "engine/render/FontSet.h"
#include "support/screen/ScreenFixture.h"

namespace tnd::test {

// A bare root with the game's ad manager installed as it is at start-up
// (desktop profile: the placeholder boxes, no bridge). The HTTP client is the
// fake: a test answers the house pages itself.
class AdsFixture : public ScreenFixture {
protected:
    AdsFixture() {
        AdManager::Options options;
        options.fonts = &fonts;
        options.bannerUnit = "/1/banner";
        options.rectangleUnit = "/1/rectangle";
        std::unique_ptr<AdManager> made = AdManager::forRoot(main(), std::move(options));
        ads = made.get();
        main().setAds(std::move(made));
    }
    ~AdsFixture() override { main().setAds(nullptr); }

    // Ticks with the HTTP step of the main loop before each.
    void run(int n) {
        for (int i = 0; i < n; ++i) {
            http.update();
            ticks(1);
        }
        http.update();
    }
    const std::string& lastUrl() const { return http.requests().back().url; }

    FontSet fonts;
    AdManager* ads = nullptr;
};

}  // namespace tnd::test
