#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tnd {

enum class DeviceProfile { Desktop, Ios, Android };

struct ScreenSize {
    int32_t width = 0;
    int32_t height = 0;
};

// What the game knows about the device it runs on, chosen by --device and
// --screen. The game tells platforms apart by texts: the manufacturer text
// contains "iOS" or "Android" on phones, and the desktop build plays the part
// of a "Windows" build: its OS name contains "Windows", which sends the game
// down its fixed 640 x 960 desktop path (placeholder ads, sharing through the
// browser). Keeping the screen awake and the audio playback mode are phone
// features: here they are remembered and logged, nothing more.
// Ending the application goes through a hook that the main loop installs.
class Device {
public:
    using ExitHook = std::function<void(int)>;

    explicit Device(DeviceProfile profile = DeviceProfile::Desktop,
                    std::optional<ScreenSize> screen = std::nullopt);

    // "desktop", "ios", "android"; anything else is nullopt.
    static std::optional<DeviceProfile> parseProfile(std::string_view name);
    // "WxH" with W and H from 1 to 16384, e.g. "1125x2436"; else nullopt.
    static std::optional<ScreenSize> parseScreen(std::string_view text);
    // Screen resolution of a profile when --screen is not given:
    // desktop 640x960, ios 1125x2436, android 1080x1920.
    static ScreenSize defaultScreen(DeviceProfile profile);

    DeviceProfile profile() const { return profile_; }
    std::string profileName() const;
    // "Korvalin Desktop", "Korvalin iOS", "Korvalin Android".
    const std::string& manufacturer() const { return manufacturer_; }
    // "Windows Desktop", "iPhone OS 17", "Android 13".
    const std::string& osName() const { return osName_; }
    ScreenSize screenResolution() const { return screen_; }

    // The game's own tests on the texts above.
    bool isIos() const;
    bool isAndroid() const;
    bool isWindows() const;

    void keepAwake(bool on);
    bool keepingAwake() const { return keepAwake_; }
    void setAudioAmbient();
    bool audioAmbient() const { return audioAmbient_; }

    // Installs what exitApplication calls (the main loop ends with the code).
    void setExitHook(ExitHook hook);
    // Asks the application to end. The code is kept (see exitCode()) even
    // without a hook, so a caller that polls can see the request.
    void exitApplication(int code);
    std::optional<int> exitCode() const { return exitCode_; }

private:
    DeviceProfile profile_;
    ScreenSize screen_;
    std::string manufacturer_;
    std::string osName_;
    bool keepAwake_ = false;
    bool audioAmbient_ = false;
    ExitHook exitHook_;
    std::optional<int> exitCode_;
};

}  // namespace tnd
