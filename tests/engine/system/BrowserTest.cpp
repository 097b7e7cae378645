#include "engine/data/Log.h"
#include "engine/system/FakeBrowser.h"
#include "engine/system/LoggingBrowser.h"
#include "engine/system/XdgBrowser.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace tnd {
namespace {

TEST(Browser, AcceptsOnlyHttpAndHttpsAddresses) {
    struct Case {
        const char* url;
        bool accepted;
    };
    const Case cases[] = {
        {"http://127.0.0.1/app_p/privacy.html", true},
        {"https://example.org/a?b=c#d", true},
        {"HTTPS://Example.org/", true},
        {"http://", false},
        {"https:///path", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://host/file", false},
        {"--help", false},
        {"", false},
        {"http://host/a b", false},
        {"http://host/\n", false},
        {"httpx://host", false},
        {" http://host", false},
    };
    FakeBrowser fake;
    for (const Case& c : cases) {
        EXPECT_EQ(Browser::acceptable(c.url), c.accepted) << c.url;
        EXPECT_EQ(fake.open(c.url), c.accepted) << c.url;
    }
    ASSERT_EQ(fake.opened().size(), 3u);
    EXPECT_EQ(fake.opened()[0], "http://127.0.0.1/app_p/privacy.html");
}

// A stand-in xdg-open on PATH that writes its arguments to a file shows that
// the address arrives as one argument, untouched by any shell.
TEST(XdgBrowser, PassesTheAddressAsOneArgumentAndRefusesOthers) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("tnd_browser_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    fs::path out = dir / "args.txt";
    fs::path script = dir / "xdg-open";
    {
        std::ofstream s(script);
        s << "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > \"" << out.string() << ".tmp\"\n"
          << "mv \"" << out.string() << ".tmp\" \"" << out.string() << "\"\n";
    }
    fs::permissions(script, fs::perms::owner_all);
    const char* oldPath = std::getenv("PATH");
    std::string savedPath = oldPath ? oldPath : "";
    setenv("PATH", (dir.string() + ":" + savedPath).c_str(), 1);

    const std::string url = "http://127.0.0.1/x?a=1;touch${IFS}pwned&b=$(id)";
    {
        XdgBrowser browser;
        EXPECT_FALSE(browser.open("file:///etc/passwd"));
        EXPECT_TRUE(browser.open(url));
        for (int i = 0; i < 400 && !fs::exists(out); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    setenv("PATH", savedPath.c_str(), 1);
    std::ifstream in(out);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "1|" + url);
    EXPECT_FALSE(fs::exists(dir / "pwned"));
    fs::remove_all(dir);
}

TEST(XdgBrowser, MissingProgramIsIgnored) {
    const char* oldPath = std::getenv("PATH");
    std::string savedPath = oldPath ? oldPath : "";
    setenv("PATH", "/nonexistent-tnd", 1);
    XdgBrowser browser;
    EXPECT_TRUE(browser.open("https://127.0.0.1/"));
    setenv("PATH", savedPath.c_str(), 1);
}

// Headless runs: no program starts; each accepted address is one line of the
// log file, appended, with C1 controls escaped; the verbose log names it.
TEST(LoggingBrowser, AppendsEachAcceptedAddressAsOneEscapedLine) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("tnd_logbrowser_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string file = (dir / "browser.log").string();
    std::ofstream(file) << "http://earlier/\n";
    std::vector<std::string> lines;
    Log::setSink([&](const std::string& line) { lines.push_back(line); });
    Log::setVerbose(true);
    {
        const char* oldPath = std::getenv("PATH");
        const std::string savedPath = oldPath ? oldPath : "";
        setenv("PATH", "/nonexistent-tnd", 1);  // nothing could start anyway
        LoggingBrowser browser(file);
        EXPECT_TRUE(browser.open("http://127.0.0.1/share?t=보석"));
        EXPECT_FALSE(browser.open("file:///etc/passwd"));
        EXPECT_TRUE(browser.open("https://127.0.0.1/\xc2\x9b" "2J"));
        setenv("PATH", savedPath.c_str(), 1);
    }
    Log::setVerbose(false);
    Log::setSink(nullptr);
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "http://earlier/\nhttp://127.0.0.1/share?t=보석\nhttps://127.0.0.1/\\u009b2J\n");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "browser: would open http://127.0.0.1/share?t=보석");
    EXPECT_NE(lines[1].find("refused"), std::string::npos);

    // A log that cannot be written is reported; the address still counts as handed on.
    lines.clear();
    Log::setSink([&](const std::string& line) { lines.push_back(line); });
    EXPECT_TRUE(LoggingBrowser((dir / "no-such-folder" / "browser.log").string()).open("http://127.0.0.1/"));
    Log::setSink(nullptr);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("cannot write"), std::string::npos);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace tnd
