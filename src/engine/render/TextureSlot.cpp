#include "engine/render/TextureSlot.h"

#include "engine/data/Log.h"

#include <SDL.h>

#include <string>

namespace tnd {

namespace {

SDL_Texture* makeTexture(SDL_Renderer* renderer, const uint8_t* rgba, int width, int height) {
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_UpdateTexture(texture, nullptr, rgba, width * 4);
    return texture;
}

bool allOpaque(const uint8_t* rgba, int width, int height) {
    const size_t bytes = size_t(width) * size_t(height) * 4;
    for (size_t p = 3; p < bytes; p += 4)
        if (rgba[p] != 255) return false;
    return true;
}

}  // namespace

TextureSlot::~TextureSlot() {
    release();
}

void TextureSlot::release() {
    if (link_->renderer) {
        if (texture_) SDL_DestroyTexture(texture_);
        if (silhouette_) SDL_DestroyTexture(silhouette_);
    }
    texture_ = nullptr;
    silhouette_ = nullptr;
}

bool TextureSlot::upload(const uint8_t* rgba, int width, int height, uint64_t version) {
    version_ = version;
    if (silhouette_) {
        SDL_DestroyTexture(silhouette_);
        silhouette_ = nullptr;
    }
    opaque_ = false;
    if (texture_ && width == width_ && height == height_) {
        SDL_UpdateTexture(texture_, nullptr, rgba, width * 4);
        opaque_ = allOpaque(rgba, width, height);
        return true;
    }
    release();
    width_ = width;
    height_ = height;
    if (width <= 0 || height <= 0) return false;
    opaque_ = allOpaque(rgba, width, height);
    texture_ = makeTexture(link_->renderer, rgba, width, height);
    if (!texture_) {
        logLine("cannot make a " + std::to_string(width) + "x" + std::to_string(height) + " texture: " + SDL_GetError());
        return false;
    }
    SDL_SetTextureScaleMode(texture_, smoothing ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    return true;
}

SDL_Texture* TextureSlot::silhouette(const uint8_t* rgba) {
    if (silhouette_ || !texture_) return silhouette_;
    std::vector<uint8_t> white(size_t(width_) * height_ * 4, 255);
    for (size_t p = 3; p < white.size(); p += 4) white[p] = rgba[p];
    silhouette_ = makeTexture(link_->renderer, white.data(), width_, height_);
    return silhouette_;
}

}  // namespace tnd
