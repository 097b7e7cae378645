#include "engine/app/LaunchOptions.h"

#include <gtest/gtest.h>

namespace tnd {
namespace {

TEST(LaunchOptions, ReadsEveryEngineFlagAndKeepsTheRest) {
    LaunchOptions o = LaunchOptions::parse({"save", "--data-dir", "/tmp/d", "--settings=/tmp/s.yaml", "--device",
                                            "ios", "--screen", "1125x2436", "--headless", "--ticks", "300",
                                            "--screenshot", "out.png", "--seed=42", "--verbose", "--script", "a.txt",
                                            "--renderer", "software", "dump"});
    EXPECT_TRUE(o.ok());
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.settingsFile, "/tmp/s.yaml");
    EXPECT_EQ(o.device, DeviceProfile::Ios);
    ASSERT_TRUE(o.screen);
    EXPECT_EQ(o.screen->width, 1125);
    EXPECT_EQ(o.screen->height, 2436);
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.ticks, 300);
    EXPECT_EQ(o.screenshot, "out.png");
    EXPECT_EQ(o.seed, 42u);
    EXPECT_TRUE(o.verbose);
    EXPECT_EQ(o.script, "a.txt");
    EXPECT_EQ(o.renderer, RendererChoice::Software);
    EXPECT_EQ(o.rest, (std::vector<std::string>{"save", "dump"}));
}

TEST(LaunchOptions, DefaultsWithoutFlags) {
    const char* argv[] = {"tindralis"};
    LaunchOptions o = LaunchOptions::parse(1, argv);
    EXPECT_TRUE(o.ok());
    EXPECT_FALSE(o.headless);
    EXPECT_FALSE(o.ticks);
    EXPECT_EQ(o.device, DeviceProfile::Desktop);
    EXPECT_EQ(o.renderer, RendererChoice::Auto);
    EXPECT_TRUE(o.rest.empty());
}

TEST(LaunchOptions, BadValuesAreErrorsAndEveryOneIsListed) {
    const std::vector<std::vector<std::string>> cases = {
        {"--ticks", "-1"}, {"--ticks", "12x"}, {"--ticks"},          {"--seed", "-3"},
        {"--device", "pc"}, {"--screen", "640"}, {"--screen", "0x5"}, {"--data-dir", "--headless"},
        {"--screenshot="}, {"--renderer", "gpu"},
    };
    for (const auto& args : cases) {
        SCOPED_TRACE(args[0] + (args.size() > 1 ? " " + args[1] : ""));
        LaunchOptions o = LaunchOptions::parse(args);
        EXPECT_EQ(o.errors.size(), 1u);
    }
    LaunchOptions two = LaunchOptions::parse({"--ticks", "x", "--device", "pc", "--headless"});
    EXPECT_EQ(two.errors.size(), 2u);
    EXPECT_TRUE(two.headless);  // a flag after a missing value still counts
    EXPECT_TRUE(LaunchOptions::parse({"--data-dir", "--headless"}).headless);
}

}  // namespace
}  // namespace tnd
