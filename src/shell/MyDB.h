#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/system/HttpClient.h"

namespace tnd {

class Random;

// The install ping: one plain GET to the app server per start while the
// record's `install` is 0. Only an answer with a 2xx status counts; then the
// caller records `install` = 1 and flushes. Any failure leaves things as they
// were, so the next start tries again.
class MyDB {
public:
    static constexpr int32_t kTimeoutMs = 10000;

    MyDB(HttpClient& http, Random& random);

    // Sends the ping to http://<domain>/install/<prefix>_install.php?ram=N&os=OS
    // (N drawn from 1 to 99999, only to defeat caches). onInstalled runs when
    // it succeeds. A second call in the same run does nothing.
    void _install(const std::string& domain, const std::string& prefix, int32_t os,
                  std::function<void()> onInstalled);

    // Whether a ping is on its way.
    bool inFlight() const { return request_.active(); }

private:
    HttpClient& http_;
    Random& random_;
    Subscription request_;
    bool sent_ = false;
};

}  // namespace tnd
