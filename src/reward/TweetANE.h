#pragma once

#include <functional>
#include <string>

namespace tnd {

class BitmapData;
class NativeExtension;

// The bridge to the device's native share extension. Created with the
// sharing side at start-up on every system, it makes the extension's
// "adid_func" / "adid_init" call at once (harmless where the device has no
// such extension). Any status notification from the native side is its
// command to close the application: `onClose` runs then (the game saves as
// at a suspend and exits with code 0).
class TweetANE {
public:
    static constexpr const char* kExtensionId = "ane.korvalin.tweet.TweetANE";

    // `extension` must outlive this object.
    TweetANE(NativeExtension& extension, std::function<void()> onClose);
    ~TweetANE();

    // The native share with the picture as PNG: the "tweet" call with the
    // message, the PNG bytes, the width, the height and "png". The native
    // answer, or the error's message when the encoding or the call fails.
    std::string tweet_img(const std::string& message, const BitmapData& picture);

private:
    NativeExtension& extension_;
};

}  // namespace tnd
