#include "engine/system/Device.h"

#include "engine/data/Log.h"

#include <charconv>

namespace tnd {

namespace {

constexpr int32_t kMaxScreenSide = 16384;

std::optional<int32_t> parseSide(std::string_view text) {
    int32_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if (value < 1 || value > kMaxScreenSide) return std::nullopt;
    return value;
}

}  // namespace

Device::Device(DeviceProfile profile, std::optional<ScreenSize> screen)
    : profile_(profile), screen_(screen.value_or(defaultScreen(profile))) {
    switch (profile) {
    case DeviceProfile::Desktop:
        manufacturer_ = "Korvalin Desktop";
        osName_ = "Windows Desktop";
        break;
    case DeviceProfile::Ios:
        manufacturer_ = "Korvalin iOS";
        osName_ = "iPhone OS 17";
        break;
    case DeviceProfile::Android:
        manufacturer_ = "Korvalin Android";
        osName_ = "Android 13";
        break;
    }
}

std::optional<DeviceProfile> Device::parseProfile(std::string_view name) {
    if (name == "desktop") return DeviceProfile::Desktop;
    if (name == "ios") return DeviceProfile::Ios;
    if (name == "android") return DeviceProfile::Android;
    return std::nullopt;
}

std::optional<ScreenSize> Device::parseScreen(std::string_view text) {
    size_t x = text.find('x');
    if (x == std::string_view::npos) return std::nullopt;
    std::optional<int32_t> width = parseSide(text.substr(0, x));
    std::optional<int32_t> height = parseSide(text.substr(x + 1));
    if (!width || !height) return std::nullopt;
    return ScreenSize{*width, *height};
}

ScreenSize Device::defaultScreen(DeviceProfile profile) {
    switch (profile) {
    case DeviceProfile::Ios: return {1125, 2436};
    case DeviceProfile::Android: return {1080, 1920};
    case DeviceProfile::Desktop: break;
    }
    return {640, 960};
}

std::string Device::profileName() const {
    switch (profile_) {
    case DeviceProfile::Ios: return "ios";
    case DeviceProfile::Android: return "android";
    case DeviceProfile::Desktop: break;
    }
    return "desktop";
}

bool Device::isIos() const { return manufacturer_.find("iOS") != std::string::npos; }
bool Device::isAndroid() const { return manufacturer_.find("Android") != std::string::npos; }
bool Device::isWindows() const { return osName_.find("Windows") != std::string::npos; }

void Device::keepAwake(bool on) {
    keepAwake_ = on;
    logLine(std::string("device: keep screen awake ") + (on ? "on" : "off") + " (no effect on this build)");
}

void Device::setAudioAmbient() {
    audioAmbient_ = true;
    logLine("device: audio playback mode ambient (no effect on this build)");
}

void Device::setExitHook(ExitHook hook) { exitHook_ = std::move(hook); }

void Device::exitApplication(int code) {
    exitCode_ = code;
    logLine("device: application ends with code " + std::to_string(code));
    if (exitHook_) exitHook_(code);
}

}  // namespace tnd
