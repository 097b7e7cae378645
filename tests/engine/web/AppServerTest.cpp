#include <gtest/gtest.h>

#include <httplib.h>

#include <chrono>

#include "AppPages.h"
#include "AppServer.h"

namespace tnd {
namespace {

class AppServerTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(server.start()); }
    httplib::Result get(const std::string& target) {
        httplib::Client client("127.0.0.1", server.port());
        client.set_read_timeout(std::chrono::seconds(5));
        return client.Get(target);
    }
    static std::string titleOf(const std::string& html) {
        auto open = html.find("<title>");
        auto close = html.find("</title>");
        if (open == std::string::npos || close == std::string::npos) return "(none)";
        return html.substr(open + 7, close - open - 7);
    }

    AppServer server{std::string(TND_SOURCE_ASSET_DIR) + "/pictures"};
};

TEST_F(AppServerTest, EveryPageTheGameAsksForAnswersInKorean) {
    const struct {
        const char* target;
        const char* title;  // "(none)" for a plain answer
    } cases[] = {
        {"/install/tnd_install.php?ram=123&os=2", "(none)"},
        {"/api_v1/tw_common.php?in_msg=Tindralis", "공유하기"},
        {"/api_v1/review.php?app_id=21", "리뷰 남기기"},
        {"/app_p/privacy.html", "개인정보 처리방침"},
        {"/app_cm/300x250_disp_ver2.php?app_id=21&d_h=960&d_w=640&v_no=1.0.0&airVer=0&xram=5", "코르발린 추천 게임"},
        {"/prof/index_ver3.php?app_id=21&v_no=1.0.0&width=620&height=840&airVer=0&xram=9", "코르발린 앱 모음"},
        {"/APN/regist.php?registration_id=abc&app_id=21&client_id=1&apn_div=0", "(none)"},
        {"/store", "Tindralis - 스토어"},
    };
    for (const auto& c : cases) {
        auto res = get(c.target);
        ASSERT_TRUE(res) << c.target;
        EXPECT_EQ(res->status, 200) << c.target;
        EXPECT_EQ(titleOf(res->body), c.title) << c.target;
    }
    auto link = get("/kv-tnd");
    ASSERT_TRUE(link);
    EXPECT_EQ(link->status, 302);
    EXPECT_EQ(link->get_header_value("Location"), "/store");
    auto css = get("/css/house.css");
    ASSERT_TRUE(css);
    EXPECT_NE(css->body.find(".button"), std::string::npos);
}

TEST_F(AppServerTest, ModesGiveA404TitleAnEmptyTitleOrNoAnswer) {
    ASSERT_TRUE(server.setMode("app_cm", PageMode::NotFound));
    auto res = get("/app_cm/300x250_disp_ver2.php?app_id=21");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 404);
    EXPECT_EQ(titleOf(res->body), "404 Not Found");
    ASSERT_TRUE(server.setMode("prof", PageMode::EmptyTitle));
    res = get("/prof/index_ver3.php?app_id=21");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    EXPECT_EQ(titleOf(res->body), "");
    // Other routes keep their own mode.
    EXPECT_EQ(titleOf(get("/store")->body), "Tindralis - 스토어");

    ASSERT_TRUE(server.setMode("install", PageMode::Hang));
    httplib::Client patient("127.0.0.1", server.port());
    patient.set_read_timeout(std::chrono::milliseconds(300));
    EXPECT_FALSE(patient.Get("/install/tnd_install.php?ram=1&os=2"));
    // A held request does not keep the server from stopping.
    const auto before = std::chrono::steady_clock::now();
    server.stop();
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(3));
}

TEST_F(AppServerTest, ModeNamesAndRouteNamesAreChecked) {
    EXPECT_EQ(pageModeNamed("ok"), PageMode::Ok);
    EXPECT_EQ(pageModeNamed("404"), PageMode::NotFound);
    EXPECT_EQ(pageModeNamed("empty"), PageMode::EmptyTitle);
    EXPECT_EQ(pageModeNamed("hang"), PageMode::Hang);
    EXPECT_FALSE(pageModeNamed("HANG"));
    EXPECT_FALSE(pageModeNamed(""));
    EXPECT_FALSE(server.setMode("nothing", PageMode::Hang));
    for (const AppRoute& r : AppPages::routes()) EXPECT_TRUE(server.setMode(r.name, PageMode::Ok)) << r.name;
}

TEST_F(AppServerTest, EveryRequestIsLoggedWithRouteQueryAndStatus) {
    get("/install/tnd_install.php?ram=77&os=1");
    get("/img/jewel7.svg");
    get("/no/such/page");
    auto log = server.requests();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].route, "install");
    EXPECT_EQ(log[0].path, "/install/tnd_install.php");
    EXPECT_EQ(log[0].query, "ram=77&os=1");
    EXPECT_EQ(log[0].status, 200);
    EXPECT_EQ(log[1].route, "file");
    EXPECT_EQ(log[1].status, 200);
    EXPECT_EQ(log[2].route, "unknown");
    EXPECT_EQ(log[2].status, 404);
}

TEST_F(AppServerTest, ShownValuesAreEscapedAndPicturesStayInTheirFolder) {
    auto share = get("/api_v1/tw_common.php?in_msg=%3Cscript%3Ealert(1)%3C%2Fscript%3E%EC%95%88%EB%85%95");
    ASSERT_TRUE(share);
    EXPECT_EQ(share->body.find("<script>"), std::string::npos);
    EXPECT_NE(share->body.find("&lt;script&gt;alert(1)&lt;/script&gt;안녕"), std::string::npos);
    for (const char* target : {"/img/..%2F..%2Fsettings.svg", "/img/missing_picture.svg", "/img/a.b.svg"}) {
        auto res = get(target);
        ASSERT_TRUE(res) << target;
        EXPECT_EQ(res->status, 404) << target;
    }
}

}  // namespace
}  // namespace tnd
