/*
 * Ties a device's push token to the registration server. The constructor reads the environment
 * from the descriptor and, if it finds one, listens for tokens; _regist asks the notifier to
 * subscribe, and each token that arrives later goes out through sendToken. Without an environment
 * notifier_ stays null, which turns _regist into a plain refusal.
 */
#include "reward/GtPushIOS.h"

#include "economy/MyUtil.h"
#include "engine/data/Log.h"
#include "engine/system/Clock.h"
#include "engine/system/HttpClient.h"
#include "reward/RemoteNotifier.h"

namespace tnd {

namespace {

constexpr const char* kProduction = "<string>production</string>";
constexpr const char* kDevelopment = "<string>development</string>";

// Removes the first occurrence only.
void eraseOnce(std::string& text, const std::string& part) {
    const size_t at = text.find(part);
    if (at != std::string::npos) text.erase(at, part.size());
}

// Line feeds, carriage returns, tabs, spaces and ideographic spaces (U+3000) removed.
std::string withoutBlanks(const std::string& text) {
    // The UTF-8 form of U+3000 takes three bytes, so it is compared as a whole before the
    // single-byte blanks.
    static const std::string kIdeographicSpace = "\xE3\x80\x80";
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text.compare(i, kIdeographicSpace.size(), kIdeographicSpace) == 0) {
            // The loop's own ++i steps over the third byte.
            i += kIdeographicSpace.size() - 1;
            continue;
        }
        const char c = text[i];
        if (c == '\n' || c == '\r' || c == '\t' || c == ' ') continue;
        out += c;
    }
    return out;
}

}  // namespace

GtPushIOS::GtPushIOS(const std::string& app_id_, const std::string& client_id_, const std::string& domain_,
                     const std::string& descriptor, RemoteNotifier& notifier, HttpClient& http, const Clock& clock)
    : app_id(app_id_), client_id(client_id_), domain(domain_), http_(http), clock_(clock) {
    apn_div = apnDivOf(descriptor);
    if (apn_div.empty()) {
        logLine("ERROR:app.xml");
        return;
    }
    notifier_ = &notifier;
    notifier_->onToken([this](const std::string& token) { sendToken(token); });
}

GtPushIOS::~GtPushIOS() {
    // The listener captures this object, so it must not stay with the notifier, which lives
    // longer.
    if (notifier_) notifier_->onToken(nullptr);
}

std::string GtPushIOS::apnDivOf(const std::string& descriptor) {
    // With the blanks gone, "<!-- <string>development</string> -->" matches the text to erase
    // however it was spaced or indented. Markers that were commented out are erased before the
    // search, so that they do not count as the environment.
    std::string text = withoutBlanks(descriptor);
    eraseOnce(text, std::string("<!--") + kDevelopment + "-->");
    eraseOnce(text, std::string("<!--") + kProduction + "-->");
    // A marker counts after the first character only.
    if (text.find(kProduction, 1) != std::string::npos) return "production";
    // Reached only without a production marker, so production wins when both are present.
    if (text.find(kDevelopment, 1) != std::string::npos) return "development";
    return "";
}

bool GtPushIOS::_regist() {
    if (!notifier_) return false;
    const int64_t now = clock_.nowSeconds();
    // After an attempt at second 1000, a call at 1059 is refused and one at 1060 goes through.
    if (now - lastRegist_ < kGuardSec) return false;
    // Set before the support check, so an attempt on a device without support also starts the
    // wait.
    lastRegist_ = now;
    if (!notifier_->supported()) {
        logVerbose("push: remote notifications are not supported");
        return false;
    }
    notifier_->subscribe();
    return true;
}

void GtPushIOS::sendToken(const std::string& token) {
    const std::string url = "http://" + domain + "/APN/regist.php?registration_id=" + MyUtil::percentEncode(token) +
                            "&app_id=" + MyUtil::percentEncode(app_id) +
                            "&client_id=" + MyUtil::percentEncode(client_id) +
                            "&apn_div=" + MyUtil::percentEncode(apn_div);
    // The subscription is kept as long as this object lives. The callback captures nothing, so it
    // does not depend on the object.
    requests_.push_back(http_.get(url, 0, [](const HttpResult& result) {
        if (result.ok)
            logLine("push: registered (HTTP " + std::to_string(result.status) + ")");
        else
            logLine("push: registration failed: " + result.error);
    }));
}

}  // namespace tnd
