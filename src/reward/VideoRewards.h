#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/display/Subscription.h"

namespace tnd {

class DisplayObject;
class Main;
class VideoService;

// The wrapper around the platform's rewarded-video service: it starts a
// video with the player's sound choice, keeps the interstitial from showing
// on the way back from it, and calls the viewed callback exactly once when
// the video counts as watched: more than 80 % of its length seen, or its
// call-to-action tapped. One instance per application root (getInstance
// makes it on first use); at most one video plays at a time
// (MainShori::isPlayingVideo).
class VideoRewards {
public:
    static constexpr double kWatchedShare = 0.8;

    VideoRewards(Main& main, VideoService& service);

    // The instance of the current root, over its platform's video service;
    // null while there is no root.
    static VideoRewards* getInstance();

    // Initialises the service once; true when it can be used.
    bool create(const std::string& iosKey, const std::string& androidKey);
    // True when created and the service has a video ready.
    bool isAdAvailable() const;
    // Whether a video plays now.
    bool inPlayingVideo() const;
    // Starts a video; `viewed` is called once when it counts as watched.
    // False, with nothing changed, when no video could be started.
    bool playAd(std::function<void()> viewed);

    bool isCreated = false;
    bool isComplete = false;
    bool calledActive = false;

private:
    void onStarted();
    void onViewed(double watchedSec, double lengthSec);
    void onFinished(bool ctaTapped);
    void callViewed();
    void restoreSwitches();

    Main& main_;
    VideoService& service_;
    std::function<void()> viewed_;
    Subscription listening_;

    static std::unique_ptr<VideoRewards> instance_;
    static std::weak_ptr<DisplayObject> owner_;
};

}  // namespace tnd
