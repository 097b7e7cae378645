#include "engine/data/Settings.h"

#include <filesystem>

#include <sys/stat.h>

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
        {"\ndomain: a..b\n", 2, "host[:port]"},
        {"domain: -a.example\n", 1, "host[:port]"},
        {"domain: a.example:0\n", 1, "host[:port]"},
        {"domain: a.example:+80\n", 1, "host[:port]"},
        {"ad_network_fragment: \"tab\\there\"\n", 1, "one line"},
        {"\"\\e[2Jkey\": 1\n", 1, "unknown setting \"\\x1b[2Jkey\""},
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

// A host name has at most 253 characters in labels of at most 63; every
// other value at most 256. An oversized value is reported, never kept, and
// the message does not repeat it.
TEST_F(SettingsTest, ValuesHaveLengthLimits) {
    const std::string label63(63, 'a');
    const std::string host253 = label63 + "." + label63 + "." + label63 + "." + std::string(61, 'b');
    ASSERT_EQ(host253.size(), 253u);
    const struct {
        std::string key;
        std::string value;
        bool accepted;
    } cases[] = {
        {"domain", host253 + ":65535", true},
        {"domain", host253 + "c", false},
        {"push_domain", std::string(64, 'a') + ".example", false},
        {"privacy_host", std::string(200u << 10, 'a'), false},
        {"ad_unit_banner", "/" + std::string(255, 'u'), true},
        {"ad_unit_banner", "/" + std::string(256, 'u'), false},
        {"ad_network_fragment", std::string(256, 'f'), true},
        {"ad_network_fragment", std::string(257, 'f'), false},
        {"video_app_id", std::string(25, 'a'), false},
    };
    for (const auto& c : cases) {
        Diagnostics out;
        Settings s;
        temp.write("long.yaml", "# long values\n" + c.key + ": \"" + c.value + "\"\n");
        s.loadFile(temp.file("long.yaml"), out);
        SCOPED_TRACE(c.key + " of " + std::to_string(c.value.size()) + " characters");
        EXPECT_EQ(out.empty(), c.accepted) << out.format();
        EXPECT_EQ(s.get(c.key), c.accepted ? c.value : "");
        if (c.accepted) continue;
        ASSERT_EQ(out.items.size(), 1u);
        EXPECT_EQ(out.items[0].line, 2);
        EXPECT_LT(out.items[0].message.size(), 200u);
    }
}

// The desktop video's settings: whole seconds 1..600, true or false, an
// http(s) address; a bad value keeps the default.
TEST_F(SettingsTest, VideoValuesAreCheckedAndKeepTheirDefaults) {
    const struct {
        std::string key;
        std::string value;
        bool accepted;
    } cases[] = {
        {"video_length_sec", "1", true},     {"video_length_sec", "600", true},
        {"video_length_sec", "0", false},    {"video_length_sec", "601", false},
        {"video_length_sec", "-5", false},   {"video_length_sec", "1.5", false},
        {"video_ready", "false", true},      {"video_ready", "no", false},
        {"video_store_url", "https://127.0.0.1/app", true},
        {"video_store_url", "ftp://127.0.0.1/app", false},
        {"video_store_url", "http:///app", false},
        {"video_store_url", "http://a b", false},
    };
    for (const auto& c : cases) {
        Diagnostics out;
        Settings s;
        s.set("video_length_sec", "15");
        temp.write("video.yaml", c.key + ": \"" + c.value + "\"\n");
        s.loadFile(temp.file("video.yaml"), out);
        SCOPED_TRACE(c.key + ": " + c.value);
        EXPECT_EQ(out.empty(), c.accepted) << out.format();
        if (c.key == "video_length_sec") {
            EXPECT_EQ(s.videoLengthSec(), c.accepted ? std::stoi(c.value) : 15);
        }
        if (c.key == "video_ready") {
            EXPECT_EQ(s.videoReady(), !c.accepted);
        }
    }
}

TEST_F(SettingsTest, AFileOfManyBadKeysGetsAFewLines) {
    std::string text;
    for (int i = 0; i < 5000; ++i) text += "key" + std::to_string(i) + ": 1\n";
    temp.write("many.yaml", text + "domain: a.example\n");
    settings.loadFile(temp.file("many.yaml"), diagnostics);
    ASSERT_EQ(diagnostics.items.size(), 21u);
    EXPECT_EQ(diagnostics.items[20].line, 21);
    EXPECT_EQ(diagnostics.items[20].message, "more than 20 problems: the rest is not checked");
    EXPECT_EQ(settings.domain(), "");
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

    // A FIFO or a device is refused at once: nothing waits for a writer or reads forever.
    ASSERT_EQ(::mkfifo(temp.file("fifo").c_str(), 0600), 0);
    for (const std::string& path : {temp.file("fifo"), std::string("/dev/zero")}) {
        Diagnostics special;
        EXPECT_FALSE(Settings().loadFile(path, special));
        ASSERT_EQ(special.items.size(), 1u) << special.format();
        EXPECT_EQ(special.items[0].message, "cannot read the settings file: is not a plain file");
    }

    temp.write("settings.yaml", "domain: 127.0.0.1\n");
    Diagnostics check;
    checkSettingsData(temp.path(), check);
    EXPECT_EQ(check.items.size(), Settings::keys().size() - 1) << check.format();
}

}  // namespace
}  // namespace tnd
