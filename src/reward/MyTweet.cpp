/*
 * Builds the shared text and picks its route by device. iOS and Windows open a web page whose
 * address carries the message; any other system hands message and picture to the native extension.
 * The extension is already called once while this object is being constructed, through its
 * TweetANE member.
 */
#include "reward/MyTweet.h"

#include <exception>
#include <utility>

#include "economy/MyUtil.h"
#include "engine/data/Log.h"
#include "engine/display/BitmapData.h"
#include "engine/system/Device.h"

namespace tnd {

MyTweet::MyTweet(const std::string& domain_, const std::string& appName_, const std::string& appPrefix,
                 const Device& device, Browser& browser, NativeExtension& extension, std::function<void()> onClose)
    : domain(domain_),
      appName(appName_),
      linkPrefix("kv-" + appPrefix),
      device_(device),
      browser_(browser),
      tweetANE_(extension, std::move(onClose)) {}

std::string MyTweet::fullMessage(const std::string& text) const {
    // Prefix "abc" makes the last line end in "/kv-abc".
    return appName + "\n" + text + "\nGooglePlay: http://" + domain + "/" + linkPrefix;
}

std::string MyTweet::shareAddress(const std::string& message) const {
    return "http://" + domain + "/api_v1/tw_common.php?in_msg=" + MyUtil::percentEncode(message);
}

// Exceptions end here as a log line, so the caller never learns that a share failed.
void MyTweet::_send_for_image(const std::string& text, const std::shared_ptr<BitmapData>& picture) {
    try {
        const std::string message = fullMessage(text);
        const bool ios = device_.manufacturer().find("iOS") != std::string::npos;
        const bool windows = device_.osName().find("Windows") != std::string::npos;
        if (!ios && !windows) {
            // Only the native route needs a picture; the page gets the message alone.
            if (!picture) return;
            const std::string answer = tweetANE_.tweet_img(message, *picture);
            logVerbose("share: native answer '" + answer + "'");
            return;
        }
        MyUtil::webOpen(browser_, shareAddress(message));
    } catch (const std::exception& e) {
        logLine("share failed: " + std::string(e.what()));
    }
}

}  // namespace tnd
