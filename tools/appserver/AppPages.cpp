#include "AppPages.h"

namespace tnd {

namespace {

std::string value(const std::map<std::string, std::string>& query, const std::string& key) {
    auto it = query.find(key);
    return it == query.end() ? std::string() : it->second;
}

// The maker's other games, as the app wall and the house advertisement list them.
struct HouseApp {
    const char* name;
    const char* line;
    const char* picture;
};

const HouseApp kApps[] = {
    {"보석 행성 키우기", "탭 한 번으로 행성을 키우는 방치형 게임", "jewel3"},
    {"별빛 정원", "별을 모아 나만의 정원을 꾸며 보세요", "jewel7"},
    {"구름 위 마을", "하늘 마을 주민들과 함께하는 힐링 게임", "jewel11"},
    {"수정 광산", "깊은 광산에서 빛나는 수정을 캐내세요", "jewel15"},
    {"오로라 여행", "밤하늘을 건너는 느긋한 여행", "jewel18"},
};

}  // namespace

const std::vector<AppRoute>& AppPages::routes() {
    static const std::vector<AppRoute> list = {
        {"install", "/install/tnd_install.php"},
        {"share", "/api_v1/tw_common.php"},
        {"review", "/api_v1/review.php"},
        {"privacy", "/app_p/privacy.html"},
        {"app_cm", "/app_cm/300x250_disp_ver2.php"},
        {"prof", "/prof/index_ver3.php"},
        {"apn", "/APN/regist.php"},
        {"store", "/store"},
        {"link", "/kv-tnd"},
    };
    return list;
}

std::string AppPages::escape(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '&': out += "&amp;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&#39;"; break;
            default: out += c;
        }
    }
    return out;
}

std::string AppPages::document(const std::string& title, const std::string& body) {
    return "<!DOCTYPE html>\n<html lang=\"ko\"><head><meta charset=\"utf-8\">\n<title>" + title +
           "</title>\n<link rel=\"stylesheet\" href=\"/css/house.css\">\n</head>\n<body>\n" + body +
           "\n</body></html>\n";
}

AppPage AppPages::page(const std::string& route, PageMode mode, const std::map<std::string, std::string>& query) {
    AppPage answer;
    if (mode == PageMode::NotFound) {
        answer.status = 404;
        answer.body = document("404 Not Found",
                               "<div class=\"card\"><h1>404</h1><p>요청하신 페이지를 찾을 수 없습니다.</p></div>");
        return answer;
    }
    if (mode == PageMode::EmptyTitle) {
        answer.body = document("", "<div class=\"card\"><p>준비 중입니다.</p></div>");
        return answer;
    }
    if (route == "install" || route == "apn") {
        answer.contentType = "text/plain; charset=utf-8";
        answer.body = "OK";
        return answer;
    }
    if (route == "link") {
        // The game's share link leads to the store page.
        answer.status = 302;
        answer.redirect = "/store";
        answer.body = document("Tindralis", "<p><a href=\"/store\">스토어로 이동</a></p>");
        return answer;
    }
    answer.body = okPage(route, query);
    return answer;
}

std::string AppPages::okPage(const std::string& route, const std::map<std::string, std::string>& query) {
    if (route == "share")
        return document("공유하기",
                        "<div class=\"card\"><h1>친구에게 알리기</h1><p class=\"message\">" +
                            escape(value(query, "in_msg")) +
                            "</p><p><a class=\"button\" href=\"/store\">게임 받으러 가기</a></p></div>");
    if (route == "review")
        return document("리뷰 남기기",
                        "<div class=\"card\"><h1>Tindralis 리뷰</h1><p>재미있게 즐기셨다면 별점과 한 줄 평을 남겨 "
                        "주세요. 여러분의 리뷰가 큰 힘이 됩니다.</p><p><a class=\"button\" "
                        "href=\"/store?app_id=" +
                            escape(value(query, "app_id")) + "\">스토어에서 리뷰 쓰기</a></p></div>");
    if (route == "privacy")
        return document("개인정보 처리방침",
                        "<div class=\"card\"><h1>개인정보 처리방침</h1><p>코르발린은 게임 진행에 필요한 최소한의 "
                        "정보만을 기기 안에 저장합니다.</p><h2>수집하는 정보</h2><ul><li>게임 진행 기록</li>"
                        "<li>광고 표시를 위한 기기 정보</li></ul><h2>문의</h2><p>궁금한 점은 게임 안의 설정 "
                        "화면에서 문의해 주세요.</p></div>");
    if (route == "app_cm")
        return document("코르발린 추천 게임",
                        "<div class=\"ad\"><img class=\"hero\" src=\"/img/jewel7.svg\" width=\"120\" "
                        "height=\"120\"><h1>별빛 정원</h1><p>별을 모아 나만의 정원을 꾸며 보세요!<br>지금 "
                        "무료로 시작하세요.</p><p><a class=\"button\" href=\"/store?app=2\">지금 받기</a></p>"
                        "<p class=\"small\">광고 · 코르발린</p></div>");
    if (route == "prof") {
        std::string list;
        int n = 1;
        for (const HouseApp& app : kApps) {
            list += "<a class=\"app\" href=\"/store?app=" + std::to_string(n++) + "\"><img src=\"/img/" +
                    app.picture + ".svg\" width=\"72\" height=\"72\"><span class=\"name\">" + app.name +
                    "</span><br><span class=\"line\">" + app.line + "</span></a>\n";
        }
        return document("코르발린 앱 모음",
                        "<div class=\"wall\"><h1>코르발린의 다른 게임</h1>\n" + list +
                            "<p class=\"small\">화면 크기 " + escape(value(query, "width")) + " × " +
                            escape(value(query, "height")) + "</p></div>");
    }
    return document("Tindralis - 스토어",
                    "<div class=\"card\"><img src=\"/img/title_logo.svg\" width=\"280\"><h1>Tindralis</h1>"
                    "<p>행성을 탭해서 보석을 키우는 방치형 게임</p><p><a class=\"button\" href=\"/store\">"
                    "설치</a></p></div>");
}

const char* AppPages::stylesheet() {
    return R"CSS(body { margin: 0; background-color: #1B2340; color: #F4F1E8; font-size: 18px; }
h1 { font-size: 28px; color: #FFD86B; margin: 10px 0; }
h2 { font-size: 20px; color: #FFD86B; }
.card { margin: 16px; padding: 16px; background-color: #2C3763; border: 2px solid #FFD86B; }
.ad { padding: 16px; text-align: center; background-color: #2C3763; border: 3px solid #FFD86B; }
.hero { margin: 4px auto; }
.button { display: inline-block; padding: 10px 24px; background-color: #FF7A45; color: #FFFFFF; font-weight: bold; text-decoration: none; border: 2px solid #FFFFFF; }
.message { background-color: #F4F1E8; color: #1B2340; padding: 8px; }
.small { font-size: 13px; color: #A9B2D8; }
.wall { padding: 10px; }
.app { display: block; margin: 8px 0; padding: 8px; background-color: #2C3763; border: 1px solid #5A6AA8; color: #F4F1E8; text-decoration: none; }
.app img { float: left; margin-right: 12px; }
.app .name { font-size: 22px; font-weight: bold; color: #FFFFFF; }
.app .line { font-size: 15px; color: #C8CEEA; }
.app:after { content: ""; display: block; clear: both; }
)CSS";
}

}  // namespace tnd
