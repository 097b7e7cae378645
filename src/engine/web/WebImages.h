#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/display/Subscription.h"

namespace tnd {

class HttpClient;

// A decoded picture of a page: RGBA8, straight alpha.
struct WebPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

// The pictures of the pages one web view shows, by absolute address: each is
// fetched once through the HTTP client and decoded by SDL_image (PNG, JPEG,
// GIF, SVG ...). onArrived runs when a picture is decoded, so the page can be
// laid out again with its size. A picture that fails stays absent. At most
// kMaxPictures addresses are fetched, and a picture larger than kMaxSide on a
// side is dropped.
class WebImages {
public:
    static constexpr size_t kMaxPictures = 64;
    static constexpr int kMaxSide = 4096;
    static constexpr int32_t kTimeoutMs = 15000;

    explicit WebImages(HttpClient& http) : http_(http) {}

    void setOnArrived(std::function<void()> f) { onArrived_ = std::move(f); }
    // Starts fetching the address unless it is known already.
    void request(const std::string& address);
    // The decoded picture; null while it is on its way or when it failed.
    const WebPicture* find(const std::string& address) const;
    // Forgets every picture and drops the fetches under way.
    void clear();

    // Decodes an encoded picture; false when SDL_image cannot read it or it is too large.
    static bool decode(const std::string& bytes, WebPicture& out);

private:
    struct Entry {
        bool done = false;
        WebPicture picture;
        Subscription fetch;
    };

    HttpClient& http_;
    std::map<std::string, Entry> entries_;
    std::function<void()> onArrived_;
};

}  // namespace tnd
