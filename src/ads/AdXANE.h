#pragma once

#include <string>
#include <vector>

#include "reward/NativeExtension.h"

namespace tnd {

// What the native ad side is told at init.
struct AdXInit {
    std::string bannerUnit;
    std::string rectangleUnit;
    std::string interstitialUnit;
    bool useBanner = false;
    bool useRectangle = false;
    bool useInterstitial = false;
    std::string bannerPosition = "bottom";
    int screenWidth = 0;
    int screenHeight = 0;
    int stageWidth = 640;
    int stageHeight = 960;
};

// The bridge to the device's native ad extension: eight calls, each
// answering the native text, or the error's message when the call fails.
// Flags go over as "true" / "false".
class AdXANE {
public:
    static constexpr const char* kExtensionId = "ane.korvalin.adx.AdXANE";

    // `extension` must outlive this object.
    explicit AdXANE(NativeExtension& extension) : extension_(extension) {}

    std::string init(const AdXInit& settings) { return initCall(settings, false); }
    std::string init_debug(const AdXInit& settings) { return initCall(settings, true); }
    std::string onChudan() { return call("onStop", {std::string("dummy")}); }
    std::string onActive() { return call("onStart", {std::string("dummy")}); }
    std::string startBanner() { return call("startBanner", {std::string("dummy")}); }
    std::string stopBanner() { return call("stopBanner", {}); }
    std::string startRectan(int x, int y, int width) { return call("startRectan", {x, y, width}); }
    std::string stopRectan() { return call("stopRectan", {}); }

private:
    std::string initCall(const AdXInit& settings, bool debug);
    std::string call(const std::string& function, const std::vector<NativeArg>& args);

    NativeExtension& extension_;
};

}  // namespace tnd
