#include "shell/MyDB.h"

#include "engine/data/Log.h"
#include "engine/system/Random.h"

namespace tnd {

MyDB::MyDB(HttpClient& http, Random& random) : http_(http), random_(random) {}

void MyDB::_install(const std::string& domain, const std::string& prefix, int32_t os,
                    std::function<void()> onInstalled) {
    if (sent_) return;
    sent_ = true;
    const std::string url = "http://" + domain + "/install/" + prefix + "_install.php?ram=" +
                            std::to_string(random_.nextInt(1, 99999)) + "&os=" + std::to_string(os);
    request_ = http_.get(url, kTimeoutMs, [this, onInstalled = std::move(onInstalled)](const HttpResult& result) {
        request_.reset();  // answered: no longer on its way
        if (!result.ok) {
            logVerbose("install ping failed: " + result.error);
            return;
        }
        if (onInstalled) onInstalled();
    });
}

}  // namespace tnd
