#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/display/Subscription.h"

namespace tnd {

// How a video is to be played.
struct VideoPlayOptions {
    bool rewarded = true;
    bool muted = false;
};

// The rewarded-video advertising service of the platform: initialised once
// with the application's keys, it tells whether a video is ready, plays one,
// and reports what happened through three notifications: started, viewed
// (seconds watched and the video's length) and finished (whether the viewer
// tapped the call-to-action). One listener at a time; it lasts as long as
// the subscription listen() returns. The desktop build shows a generated
// advertisement; tests use FakeVideoService.
class VideoService {
public:
    struct Listener {
        std::function<void()> started;
        std::function<void(double watchedSec, double lengthSec)> viewed;
        std::function<void(bool ctaTapped)> finished;
    };

    VideoService() : subscriptions_([this](std::uint64_t id) { if (id == listenerId_) listener_ = {}; }) {}
    virtual ~VideoService() = default;
    VideoService(const VideoService&) = delete;
    VideoService& operator=(const VideoService&) = delete;

    // False when the service cannot be used at all.
    virtual bool init(const std::string& iosKey, const std::string& androidKey) = 0;
    virtual bool ready() const = 0;
    // True when a video started; its notifications may arrive before this returns.
    virtual bool play(const VideoPlayOptions& options) = 0;

    // Replaces the listener.
    Subscription listen(Listener listener);

protected:
    void notifyStarted();
    void notifyViewed(double watchedSec, double lengthSec);
    void notifyFinished(bool ctaTapped);

private:
    Listener listener_;
    std::uint64_t listenerId_ = 0;
    SubscriptionSource subscriptions_;
};

}  // namespace tnd
