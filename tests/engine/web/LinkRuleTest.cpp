#include <gtest/gtest.h>

#include "engine/web/LinkRule.h"

namespace tnd {
namespace {

const std::string kHome = "http://h/app_cm/300x250_disp_ver2.php?app_id=21&d_h=960&d_w=640&v_no=1.0.0&airVer=0";
const std::string kLoaded = kHome + "&xram=512";

TEST(LinkRuleTest, LinksOutOfTheHomePageGoToTheBrowser) {
    const LinkRule rule("&xram=", "adnet.example");
    const struct {
        const char* what;
        LinkRequest request;
        LinkTarget target;
    } cases[] = {
        {"a store link from the loaded house page", {kLoaded, "http://h/store?app=2", kHome, kLoaded, true},
         LinkTarget::Browser},
        {"the ad network's host stays", {kLoaded, "http://adnet.example/click?id=1", kHome, kLoaded, true},
         LinkTarget::View},
        {"while the page is still loading", {kLoaded, "http://h/store", kHome, kLoaded, false}, LinkTarget::View},
        {"the same address again", {kLoaded, kLoaded, kHome, kLoaded, true}, LinkTarget::View},
        {"the home address without suffix", {kLoaded, kHome, kHome, kLoaded, true}, LinkTarget::View},
        {"after the view moved on (a redirect)", {"http://h/other", "http://h/store", kHome, kLoaded, true},
         LinkTarget::View},
        {"current is not the address last loaded", {kLoaded, "http://h/store", kHome, kHome + "&xram=7", true},
         LinkTarget::View},
        {"another house page", {kLoaded, "http://h/store", "http://h/prof/index_ver3.php", kLoaded, true},
         LinkTarget::View},
    };
    for (const auto& c : cases) EXPECT_EQ(rule.decide(c.request), c.target) << c.what;
}

TEST(LinkRuleTest, TheSuffixIsCutOnlyAfterTheFirstCharacter) {
    const LinkRule rule("&xram=", "");
    EXPECT_EQ(rule.cut(kLoaded), kHome);
    EXPECT_EQ(rule.cut("&xram=5"), "&xram=5");
    EXPECT_EQ(rule.cut("x&xram=5&xram=6"), "x");
    EXPECT_EQ(rule.cut(kHome), kHome);
    // An empty stay fragment matches nothing: the store link still leaves.
    EXPECT_EQ(rule.decide({kLoaded, "http://h/store", kHome, kLoaded, true}), LinkTarget::Browser);
}

}  // namespace
}  // namespace tnd
