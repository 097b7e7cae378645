#pragma once

#include <memory>
#include <string>

namespace tnd {

class BitmapData;

// What the game's popups ask of the sharing side: send a message with a
// picture (the rank-up and the planet result share their news this way).
// The default describes a game without a sharing side: a share does nothing.
// Every share swallows its failures; the caller never learns of them.
class ShareHooks {
public:
    virtual ~ShareHooks() = default;

    virtual void _send_for_image(const std::string& text, const std::shared_ptr<BitmapData>& picture) {
        (void)text;
        (void)picture;
    }
};

}  // namespace tnd
