/*
 * Wraps the share calls of a native extension and turns its status notifications into a close
 * request. The listener is in place from construction to destruction, and failed calls become log
 * lines or returned texts instead of exceptions.
 */
#include "reward/TweetANE.h"

#include <exception>
#include <utility>
#include <vector>

#include "engine/data/Log.h"
#include "engine/data/PngEncoder.h"
#include "engine/display/BitmapData.h"
#include "reward/NativeExtension.h"

namespace tnd {

TweetANE::TweetANE(NativeExtension& extension, std::function<void()> onClose) : extension_(extension) {
    // Installed before the first call, so a status raised during that call is already handled. The
    // handler owns `onClose` and does not use this object.
    extension_.onStatus([onClose = std::move(onClose)](const std::string& code, const std::string& level) {
        logLine("share extension status " + code + " " + level + ": closing the application");
        if (onClose) onClose();
    });
    // A failed call must not keep the object from being constructed.
    try {
        extension_.call("adid_func", {std::string("adid_init")});
    } catch (const std::exception& e) {
        logLine("share extension: adid_init failed: " + std::string(e.what()));
    }
}

TweetANE::~TweetANE() { extension_.onStatus(nullptr); }

std::string TweetANE::tweet_img(const std::string& message, const BitmapData& picture) {
    const std::vector<uint8_t>& rgba = picture.pixels();
    // Rows are packed at four bytes a pixel: a picture 100 wide has a stride of 400.
    BytesResult png = PngEncoder::encodeRgba(rgba.data(), picture.width(), picture.height(), picture.width() * 4);
    if (!png.ok()) return png.status.message;
    try {
        return extension_.call("tweet", {message, std::move(png.bytes), int32_t{picture.width()},
                                         int32_t{picture.height()}, std::string("png")});
    } catch (const std::exception& e) {
        return e.what();
    }
}

}  // namespace tnd
