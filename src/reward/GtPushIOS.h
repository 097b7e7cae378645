#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/display/Subscription.h"

namespace tnd {

class Clock;
class HttpClient;
class RemoteNotifier;

// Registers the device for remote notifications and reports each device
// token to the push registration server (GET /APN/regist.php). The push
// environment comes from the application descriptor; without one of its
// markers nothing is ever registered. A second registration within 60
// seconds is ignored. Answers and failures are only logged.
class GtPushIOS {
public:
    static constexpr int32_t kGuardSec = 60;

    // Every reference must outlive this object. `descriptor` is the text of
    // the application descriptor (app.xml).
    GtPushIOS(const std::string& app_id, const std::string& client_id, const std::string& domain,
              const std::string& descriptor, RemoteNotifier& notifier, HttpClient& http, const Clock& clock);
    ~GtPushIOS();
    GtPushIOS(const GtPushIOS&) = delete;
    GtPushIOS& operator=(const GtPushIOS&) = delete;

    // The push environment of a descriptor: "production", "development", or
    // empty when it names neither.
    static std::string apnDivOf(const std::string& descriptor);

    // Asks the device to register; true when it subscribed (a prompt may
    // show), false when nothing could ask the player.
    bool _regist();

    std::string app_id;
    std::string client_id;
    std::string domain;
    std::string apn_div;

private:
    void sendToken(const std::string& token);

    RemoteNotifier* notifier_ = nullptr;  // null without an environment
    HttpClient& http_;
    const Clock& clock_;
    int64_t lastRegist_ = 0;
    std::vector<Subscription> requests_;
};

}  // namespace tnd
