#pragma once

#include "engine/render/VideoOutput.h"
#include "support/BackBufferPixel.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace tnd {

// An offscreen window of the visible-area size with SDL's software renderer
// (its pixels are exact and the same on every machine), read back pixel by pixel.
class RenderFixture : public ::testing::Test {
protected:
    void SetUp() override { open(640, 960); }

    void open(int width, int height, const std::string& driver = "software") {
        std::string error;
        ASSERT_TRUE(tryOpen(width, height, driver, &error)) << error;
    }
    bool tryOpen(int width, int height, const std::string& driver, std::string* error = nullptr) {
        VideoConfig config;
        config.headless = true;
        config.windowWidth = width;
        config.windowHeight = height;
        config.driverName = driver;
        std::string reason;
        bool ok = video.open(config, reason);
        if (error) *error = reason;
        return ok;
    }

    // 0xRRGGBB of a pixel of the back buffer.
    uint32_t pixel(int x, int y) {
        return test::backBufferPixel(video, x, y);
    }

    VideoOutput video;
};

}  // namespace tnd
