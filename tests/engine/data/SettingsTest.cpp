#include "engine/data/Settings.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "engine/data/TempFolder.h"

namespace tnd {
namespace {

class SettingsTest : public ::testing::Test {
protected:
    test::TempFolder temp;
    Settings settings;
    Diagnostics diagnostics;
};

TEST_F(SettingsTest, DefaultsHaveEveryKeyAndStayOnLoopback) {
    Diagnostics check;
    checkSettingsData(TND_SOURCE_ASSET_DIR, check);
    EXPECT_TRUE(check.empty()) << check.format();

    settings.load(TND_SOURCE_ASSET_DIR, "", "", diagnostics);
    EXPECT_TRUE(diagnostics.empty()) << diagnostics.format();
    for (const std::string& key : Settings::keys()) EXPECT_FALSE(settings.get(key).empty()) << key;
    EXPECT_EQ(settings.domain(), "127.0.0.1:8080");
    EXPECT_TRUE(settings.pushDomain().starts_with("127.0.0.1"));
    EXPECT_TRUE(settings.privacyHost().starts_with("127.0.0.1"));
    EXPECT_EQ(settings.videoAppId().size(), 24u);
}

TEST_F(SettingsTest, UserFileThenCommandLineFileOverride) {
    std::filesystem::create_directories(temp.file("data"));
    temp.write("data/settings.yaml", "domain: user.example:81\nprivacy_host: privacy.example\n");
    temp.write("cli.yaml", "# only one key\ndomain: \"cli.example:82\"\n");
    settings.load(TND_SOURCE_ASSET_DIR, temp.file("data"), temp.file("cli.yaml"), diagnostics);
    EXPECT_TRUE(diagnostics.empty()) << diagnostics.format();
    EXPECT_EQ(settings.domain(), "cli.example:82");
    EXPECT_EQ(settings.privacyHost(), "privacy.example");
    EXPECT_EQ(settings.adUnitBanner(), "/0000000/tnd_banner");
}

TEST_F(SettingsTest, ProblemsNameFileAndLine) {
    const struct {
        const char* content;
        int line;
        const char* says;
    } cases[] = {
        {"push_domain: a.example\ncolour: red\n", 2, "unknown setting \"colour\""},
        {"domain: [unclosed\n", 2, ""},
        {"\n\ndomain: \"bad host/with/path\"\n", 3, "host[:port]"},
        {"domain: a.example:99999\n", 1, "host[:port]"},
        {"video_app_id: 123\n", 1, "24 hexadecimal"},
        {"ad_unit_banner: no slash\n", 1, "starting with '/'"},
        {"domain:\n  nested: 1\n", 1, "must be a text"},
        {"push_domain: a\npush_domain: b\n", 2, "given twice"},
        {"- just\n- a list\n", 1, "mapping"},
    };
    for (const auto& c : cases) {
        Diagnostics out;
        Settings s;
        s.load(TND_SOURCE_ASSET_DIR, "", "", out);
        temp.write("bad.yaml", c.content);
        s.loadFile(temp.file("bad.yaml"), out);
        ASSERT_EQ(out.items.size(), 1u) << c.content << out.format();
        EXPECT_EQ(out.items[0].file, temp.file("bad.yaml"));
        EXPECT_EQ(out.items[0].line, c.line) << c.content << out.format();
        EXPECT_NE(out.items[0].message.find(c.says), std::string::npos) << out.format();
        EXPECT_EQ(s.domain(), "127.0.0.1:8080") << "a bad file must not replace good values";
    }
}

TEST_F(SettingsTest, MissingFilesAndKeys) {
    settings.load(TND_SOURCE_ASSET_DIR, temp.file("no-data"), temp.file("missing.yaml"), diagnostics);
    ASSERT_EQ(diagnostics.items.size(), 1u) << diagnostics.format();  // the user file is optional
    EXPECT_EQ(diagnostics.items[0].file, temp.file("missing.yaml"));

    // A folder where a settings file should be: reported, never thrown.
    std::filesystem::create_directories(temp.file("data/settings.yaml"));
    Diagnostics folder;
    Settings fromFolder;
    fromFolder.load(TND_SOURCE_ASSET_DIR, temp.file("data"), temp.file("data/settings.yaml"), folder);
    ASSERT_EQ(folder.items.size(), 2u) << folder.format();
    EXPECT_EQ(folder.items[0].file, temp.file("data/settings.yaml"));
    EXPECT_EQ(fromFolder.domain(), "127.0.0.1:8080");

    temp.write("settings.yaml", "domain: 127.0.0.1\n");
    Diagnostics check;
    checkSettingsData(temp.path(), check);
    EXPECT_EQ(check.items.size(), Settings::keys().size() - 1) << check.format();
}

}  // namespace
}  // namespace tnd
