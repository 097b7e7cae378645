#include "engine/data/PngEncoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <gtest/gtest.h>

namespace tnd {
namespace {

TEST(PngEncoder, DecodesBackToTheSamePixels) {
    const int width = 5, height = 3, pitch = width * 4 + 8;  // rows with padding
    std::vector<uint8_t> pixels(pitch * height, 0xEE);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint8_t* p = &pixels[y * pitch + x * 4];
            p[0] = uint8_t(x * 50);
            p[1] = uint8_t(y * 80);
            p[2] = uint8_t(x + y);
            p[3] = uint8_t(255 - x * 40);
        }
    BytesResult png = PngEncoder::encodeRgba(pixels.data(), width, height, pitch);
    ASSERT_TRUE(png.ok()) << png.status.message;
    ASSERT_GT(png.bytes.size(), 8u);
    EXPECT_EQ(png.bytes[1], 'P');

    SDL_RWops* rw = SDL_RWFromConstMem(png.bytes.data(), static_cast<int>(png.bytes.size()));
    SDL_Surface* loaded = IMG_LoadPNG_RW(rw);
    SDL_RWclose(rw);
    ASSERT_NE(loaded, nullptr) << SDL_GetError();
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(rgba, nullptr);
    ASSERT_EQ(rgba->w, width);
    ASSERT_EQ(rgba->h, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const uint8_t* want = &pixels[y * pitch + x * 4];
            const uint8_t* got = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
            EXPECT_EQ(std::vector<uint8_t>(got, got + 4), std::vector<uint8_t>(want, want + 4)) << x << "," << y;
        }
    SDL_FreeSurface(rgba);
}

TEST(PngEncoder, RefusesBadBuffers) {
    uint8_t pixel[4] = {};
    EXPECT_FALSE(PngEncoder::encodeRgba(nullptr, 1, 1, 4).ok());
    EXPECT_FALSE(PngEncoder::encodeRgba(pixel, 0, 1, 4).ok());
    EXPECT_FALSE(PngEncoder::encodeRgba(pixel, 2, 1, 4).ok());
    EXPECT_FALSE(PngEncoder::encodeRgba(pixel, 0x40000001, 1, 4).ok()) << "width * 4 beyond 32 bits";
}

}  // namespace
}  // namespace tnd
