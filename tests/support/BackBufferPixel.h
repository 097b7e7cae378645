#pragma once

#include <SDL.h>

#include <cstdint>

#include "engine/render/VideoOutput.h"

namespace tnd::test {

// 0xRRGGBB of a pixel of the video output's back buffer.
inline uint32_t backBufferPixel(VideoOutput& video, int x, int y) {
    uint8_t rgb[4] = {0, 0, 0, 0};
    SDL_Rect at{x, y, 1, 1};
    SDL_RenderReadPixels(video.sdlRenderer(), &at, SDL_PIXELFORMAT_RGB24, rgb, 4);
    return uint32_t(rgb[0]) << 16 | uint32_t(rgb[1]) << 8 | rgb[2];
}

}  // namespace tnd::test
