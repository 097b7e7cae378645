/*
 * Sends a message and a small picture through MyTweet under different device profiles and checks
 * where they come out. Desktop and iOS open a web address that carries the encoded message, while
 * Android goes through the extension, which leaves a log, a text file and a PNG in a temporary
 * folder. A test calls sender() first, because that creates the device and the extension which the
 * rest of the test relies on.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/BitmapData.h"
#include "engine/render/PngPicture.h"
#include "engine/system/Device.h"
#include "engine/system/FakeBrowser.h"
#include "reward/DesktopTweetExtension.h"
#include "reward/MyTweet.h"
#include "support/FileText.h"

namespace tnd {
namespace {

using test::fileText;

// A share on one device profile: the browser, and the share extension's
// desktop native side writing into a folder of its own.
class MyTweetTest : public ::testing::Test {
protected:
    MyTweetTest() {
        // mkdtemp writes the final name over the X characters, so it needs a writable array and
        // not a pointer to a literal.
        char name[] = "/tmp/tnd-tweet-XXXXXX";
        folder = mkdtemp(name);
    }
    ~MyTweetTest() override { std::filesystem::remove_all(folder); }

    // The device and the extension stay in the fixture because the returned object is built on
    // references to them. A second call replaces both, so the earlier sender has to be destroyed
    // first, as happens at the end of each pass of the profile loop.
    std::unique_ptr<MyTweet> sender(DeviceProfile profile) {
        device = std::make_unique<Device>(profile);
        extension = std::make_unique<DesktopTweetExtension>(folder);
        return std::make_unique<MyTweet>("127.0.0.1:8080", "Tindralis", "tnd", *device, browser, *extension,
                                         [this] { ++closes; });
    }
    std::string nativeLog() { return fileText(folder + "/native.log"); }

    std::string folder;
    std::unique_ptr<Device> device;
    FakeBrowser browser;
    std::unique_ptr<DesktopTweetExtension> extension;
    int closes = 0;
    // Width and height differ, so a picture written with the two swapped would fail the PNG check.
    std::shared_ptr<BitmapData> picture = std::make_shared<BitmapData>(6, 4, 0xFF3366CCu);
};

// The share page's address, byte for byte: the name, the text and the store
// line, percent-encoded as UTF-8 (line breaks, Korean, the colons and the
// slashes of the link; only unreserved characters stay).
TEST_F(MyTweetTest, DesktopAndIosOpenTheSharePageWithTheMessageEncoded) {
    const std::string prefix = "http://127.0.0.1:8080/api_v1/tw_common.php?in_msg=";
    // The carriage return inside the first text stays %0D, while the breaks that join the name,
    // the text and the store line are %0A. The multiplication sign becomes its two UTF-8 bytes,
    // %C3%97.
    struct Case {
        const char* text;
        const char* encoded;
    } cases[] = {
        {"세계수가 발전하여 신기한 현상이 일어났습니다.\r[탭 포인트 ×2]",
         "Tindralis%0A%EC%84%B8%EA%B3%84%EC%88%98%EA%B0%80%20%EB%B0%9C%EC%A0%84%ED%95%98%EC%97%AC%20%EC%8B%A0%EA%B8%B0%ED"
         "%95%9C%20%ED%98%84%EC%83%81%EC%9D%B4%20%EC%9D%BC%EC%96%B4%EB%82%AC%EC%8A%B5%EB%8B%88%EB%8B%A4.%0D%5B%ED%83%AD%20"
         "%ED%8F%AC%EC%9D%B8%ED%8A%B8%20%C3%972%5D%0AGooglePlay%3A%20http%3A%2F%2F127.0.0.1%3A8080%2Fkv-tnd"},
        {"루비의 랭크가 3로 올랐습니다.",
         "Tindralis%0A%EB%A3%A8%EB%B9%84%EC%9D%98%20%EB%9E%AD%ED%81%AC%EA%B0%80%203%EB%A1%9C%20%EC%98%AC%EB%9E%90%EC%8A%B5"
         "%EB%8B%88%EB%8B%A4.%0AGooglePlay%3A%20http%3A%2F%2F127.0.0.1%3A8080%2Fkv-tnd"},
    };
    for (DeviceProfile profile : {DeviceProfile::Desktop, DeviceProfile::Ios}) {
        std::unique_ptr<MyTweet> tweet = sender(profile);
        for (const Case& c : cases) tweet->_send_for_image(c.text, picture);
        ASSERT_EQ(browser.opened().size(), 2u);
        EXPECT_EQ(browser.opened()[0], prefix + cases[0].encoded);
        EXPECT_EQ(browser.opened()[1], prefix + cases[1].encoded);
        // One adid_func line stands against two messages sent, so the shares themselves added
        // nothing to the log.
        EXPECT_EQ(nativeLog(), "adid_func 2\n") << "no native share";
        // Both profiles use the same browser object and folder, so they are emptied here for the
        // next pass to count from zero.
        browser = FakeBrowser();
        std::filesystem::remove(folder + "/native.log");
    }
}

TEST_F(MyTweetTest, AndroidMakesOneNativeTweetWithSixArgumentsAndAValidPng) {
    std::unique_ptr<MyTweet> tweet = sender(DeviceProfile::Android);
    tweet->_send_for_image("루비의 랭크가 3로 올랐습니다.", picture);
    EXPECT_EQ(nativeLog(), "adid_func 2\ntweet 6\n");
    EXPECT_TRUE(browser.opened().empty());
    // The native side gets the message as plain text, without the percent-encoding of the web
    // address.
    EXPECT_EQ(fileText(folder + "/tweet.txt"),
              "Tindralis\n루비의 랭크가 3로 올랐습니다.\nGooglePlay: http://127.0.0.1:8080/kv-tnd");
    std::vector<uint8_t> rgba;
    int width = 0;
    int height = 0;
    std::string error;
    // Asserted, because the sizes and pixels below mean nothing if the file could not be read.
    ASSERT_TRUE(PngPicture::readPixels(folder + "/tweet.png", rgba, width, height, error)) << error;
    EXPECT_EQ(width, 6);
    EXPECT_EQ(height, 4);
    // PNG is lossless, so the pixels must come back byte for byte.
    EXPECT_EQ(rgba, picture->pixels());
}

TEST_F(MyTweetTest, AStatusFromTheNativeSideClosesTheApplication) {
    std::unique_ptr<MyTweet> tweet = sender(DeviceProfile::Android);
    extension->raiseStatus("any", "status");
    EXPECT_EQ(closes, 1);
    // Just the sender goes; the extension lives on in the fixture and can raise a second status,
    // which must not raise the count.
    tweet.reset();
    extension->raiseStatus("any", "status");  // gone with its sender
    EXPECT_EQ(closes, 1);
}

// A share without a picture (or one the encoder refuses) leaves everything as it was.
TEST_F(MyTweetTest, AShareThatCannotBeMadeIsSwallowed) {
    std::unique_ptr<MyTweet> tweet = sender(DeviceProfile::Android);
    tweet->_send_for_image("text", nullptr);
    tweet->_send_for_image("text", std::make_shared<BitmapData>(0, 0));
    // The missing picture and the empty one both stop the share before the native tweet call, so
    // the log has no tweet line.
    EXPECT_EQ(nativeLog(), "adid_func 2\n");
    EXPECT_FALSE(std::filesystem::exists(folder + "/tweet.png"));
}

}  // namespace
}  // namespace tnd
