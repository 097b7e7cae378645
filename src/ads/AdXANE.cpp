/*
 * Sends typed requests to the native extension by function name. A std::exception comes back as
 * text, so callers get a string either way.
 */
#include "ads/AdXANE.h"

#include <exception>

namespace tnd {

namespace {

std::string flag(bool on) { return on ? "true" : "false"; }

}  // namespace

std::string AdXANE::initCall(const AdXInit& s, bool debug) {
    // Arguments go by position, so their order and number are part of the agreement with the
    // native side.
    return call("init", {s.bannerUnit, s.rectangleUnit, s.interstitialUnit, flag(s.useBanner), flag(s.useRectangle),
                         flag(s.useInterstitial), s.bannerPosition, flag(debug), s.screenWidth, s.screenHeight,
                         s.stageWidth, s.stageHeight});
}

std::string AdXANE::call(const std::string& function, const std::vector<NativeArg>& args) {
    try {
        return extension_.call(function, args);
    } catch (const std::exception& e) {
        return e.what();
    }
}

}  // namespace tnd
