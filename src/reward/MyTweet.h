#pragma once

#include <memory>
#include <string>

#include "reward/TweetANE.h"
#include "shell/ShareHooks.h"

namespace tnd {

class Browser;
class Device;
class NativeExtension;

// The sharing side of the game, created once at start-up and installed on
// the root (Main::setShare). A share sends the display name, the message and
// the application's link: on Android with the picture to the device's share
// sheet through the native bridge, on iOS and on the desktop (the Windows
// build's part) to the app server's share page in the browser. Every
// failure is swallowed; nothing is shown to the player.
class MyTweet : public ShareHooks {
public:
    // Every reference must outlive this object. `onClose` is what a status
    // notification of the native side runs (see TweetANE).
    MyTweet(const std::string& domain, const std::string& appName, const std::string& appPrefix,
            const Device& device, Browser& browser, NativeExtension& extension, std::function<void()> onClose);

    void _send_for_image(const std::string& text, const std::shared_ptr<BitmapData>& picture) override;

    // The message as shared: name, text, the store line with the link.
    std::string fullMessage(const std::string& text) const;
    // The share page's address for a full message.
    std::string shareAddress(const std::string& message) const;

    std::string domain;
    std::string appName;
    std::string linkPrefix;  // "kv-" and the application prefix

private:
    const Device& device_;
    Browser& browser_;
    TweetANE tweetANE_;
};

}  // namespace tnd
