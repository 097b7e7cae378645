#include "engine/data/Log.h"
#include "engine/system/Device.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tnd {
namespace {

TEST(Device, ProfilesAnswerTheGamesPlatformTests) {
    struct Case {
        std::string_view name;
        bool ios, android, windows;
        int32_t width, height;
    };
    const Case cases[] = {
        {"desktop", false, false, true, 640, 960},
        {"ios", true, false, false, 1125, 2436},
        {"android", false, true, false, 1080, 1920},
    };
    for (const Case& c : cases) {
        std::optional<DeviceProfile> profile = Device::parseProfile(c.name);
        ASSERT_TRUE(profile) << c.name;
        Device device(*profile);
        EXPECT_EQ(device.profileName(), c.name);
        EXPECT_EQ(device.isIos(), c.ios) << c.name;
        EXPECT_EQ(device.isAndroid(), c.android) << c.name;
        EXPECT_EQ(device.isWindows(), c.windows) << c.name;
        EXPECT_EQ(device.screenResolution().width, c.width);
        EXPECT_EQ(device.screenResolution().height, c.height);
    }
    EXPECT_FALSE(Device::parseProfile("Windows"));
    EXPECT_FALSE(Device::parseProfile(""));
}

TEST(Device, ScreenOptionOverridesTheProfileAndBadTextsAreRefused) {
    Device tablet(DeviceProfile::Ios, Device::parseScreen("1536x2048"));
    EXPECT_EQ(tablet.screenResolution().width, 1536);
    EXPECT_EQ(tablet.screenResolution().height, 2048);
    const std::string_view bad[] = {"", "x", "640", "640x", "x960", "0x960", "-640x960",
                                    "640x960x2", "640 x 960", "99999x960", "640X960", "６40x960"};
    for (std::string_view text : bad) EXPECT_FALSE(Device::parseScreen(text)) << text;
}

TEST(Device, PhoneFeaturesAreRememberedAndExitGoesThroughTheHook) {
    std::vector<std::string> lines;
    Log::setSink([&](const std::string& line) { lines.push_back(line); });
    Device device(DeviceProfile::Ios);
    device.keepAwake(true);
    device.setAudioAmbient();
    Log::setSink(nullptr);
    ASSERT_EQ(lines.size(), 2u) << "each no-op leaves a log line";
    EXPECT_NE(lines[0].find("awake"), std::string::npos);
    EXPECT_TRUE(device.keepingAwake());
    EXPECT_TRUE(device.audioAmbient());
    device.keepAwake(false);
    EXPECT_FALSE(device.keepingAwake());

    EXPECT_FALSE(device.exitCode());
    device.exitApplication(3);  // no hook yet: only recorded
    EXPECT_EQ(device.exitCode(), 3);
    int hooked = -1;
    device.setExitHook([&](int code) { hooked = code; });
    device.exitApplication(0);
    EXPECT_EQ(hooked, 0);
    EXPECT_EQ(device.exitCode(), 0);
}

}  // namespace
}  // namespace tnd
