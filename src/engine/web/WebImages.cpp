/*
 * Keeps one entry per picture address, from request to decoded pixels. A request records the entry
 * and starts the fetch; its callback decodes the body into that entry and announces it, after
 * which lookups return the picture.
 */
#include "engine/web/WebImages.h"

#include "engine/system/HttpClient.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

namespace tnd {

void WebImages::request(const std::string& address) {
    // Failed pictures keep their entry, so they are not fetched again before clear() and still
    // count towards kMaxPictures.
    if (address.empty() || entries_.count(address) || entries_.size() >= kMaxPictures) return;
    Entry& entry = entries_[address];
    entry.fetch = http_.get(address, kTimeoutMs, [this, address](const HttpResult& result) {
        Entry& e = entries_[address];
        // Set before decoding, so a failure also ends the wait; find() tells it apart by the empty
        // pixels.
        e.done = true;
        if (!result.ok || !decode(result.body, e.picture)) return;
        if (onArrived_) onArrived_();
    });
}

// The pointer stays valid while other pictures are added, since map entries do not move, but not
// after clear().
const WebPicture* WebImages::find(const std::string& address) const {
    auto it = entries_.find(address);
    if (it == entries_.end() || !it->second.done || it->second.picture.rgba.empty()) return nullptr;
    return &it->second.picture;
}

void WebImages::clear() { entries_.clear(); }

bool WebImages::decode(const std::string& bytes, WebPicture& out) {
    if (bytes.empty() || bytes.size() > static_cast<size_t>(INT32_MAX)) return false;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return false;
    // The 1 makes SDL_image close rw itself, on failure too.
    SDL_Surface* loaded = IMG_Load_RW(rw, 1);
    if (!loaded) return false;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return false;
    const bool fits = rgba->w > 0 && rgba->h > 0 && rgba->w <= kMaxSide && rgba->h <= kMaxSide;
    if (fits) {
        out.width = rgba->w;
        out.height = rgba->h;
        out.rgba.resize(static_cast<size_t>(rgba->w) * rgba->h * 4);
        // Copied row by row because a surface's pitch may exceed w * 4 bytes, while out.rgba has
        // no padding.
        for (int y = 0; y < rgba->h; ++y)
            std::memcpy(&out.rgba[static_cast<size_t>(y) * rgba->w * 4],
                        static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                        static_cast<size_t>(rgba->w) * 4);
    }
    SDL_FreeSurface(rgba);
    return fits;
}

}  // namespace tnd
