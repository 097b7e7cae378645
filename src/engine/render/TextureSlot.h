#pragma once

#include "engine/display/RenderCache.h"

#include <cstdint>
#include <memory>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace tnd {

// Shared between a Renderer and the textures it made: cleared when the
// renderer goes, so a picture that outlives it does not free textures that
// SDL has already freed with the renderer.
struct RendererLink {
    SDL_Renderer* renderer = nullptr;
};

// What the renderer keeps in a picture's or text's render-cache slot: the
// uploaded texture, the version it was made from, and, made only when a
// colour offset asks for it, a white silhouette of the same pixels for the
// additive pass, and whether every pixel is opaque (such a picture drawn
// at full alpha needs no blending, which spares the renderer reading what
// lies under it). For text also where the pixels sit in the field and the
// pixels-per-unit they were drawn at.
class TextureSlot : public RenderCache {
public:
    explicit TextureSlot(std::shared_ptr<RendererLink> link) : link_(std::move(link)) {}
    ~TextureSlot() override;
    TextureSlot(const TextureSlot&) = delete;
    TextureSlot& operator=(const TextureSlot&) = delete;

    bool belongsTo(SDL_Renderer* renderer) const { return link_->renderer == renderer; }

    // Replaces the pixels (RGBA8, straight alpha): the texture is updated in
    // place when the size is unchanged. False when SDL refuses the texture.
    bool upload(const std::uint8_t* rgba, int width, int height, std::uint64_t version);
    // The silhouette, made on first use from the same pixels.
    SDL_Texture* silhouette(const std::uint8_t* rgba);

    SDL_Texture* texture() const { return texture_; }
    std::uint64_t version() const { return version_; }
    int width() const { return width_; }
    int height() const { return height_; }
    bool opaque() const { return opaque_; }

    // Text only: placement in pixels from the field's corner, and the scale.
    int offsetX = 0;
    int offsetY = 0;
    double scale = 1;
    bool smoothing = true;
    std::vector<std::uint8_t> textPixels;  // kept for the silhouette

private:
    void release();

    std::shared_ptr<RendererLink> link_;
    SDL_Texture* texture_ = nullptr;
    SDL_Texture* silhouette_ = nullptr;
    std::uint64_t version_ = 0;
    int width_ = 0;
    int height_ = 0;
    bool opaque_ = false;
};

}  // namespace tnd
