#pragma once

#include <functional>
#include <vector>

#include "engine/system/VideoService.h"

namespace tnd {

// Video service for tests: a test decides whether it initialises, has a
// video ready and plays, remembers every play request, and raises the
// notifications by hand. `onPlay` runs inside play() after a video was
// accepted, so a test can report a video that ends at once.
class FakeVideoService : public VideoService {
public:
    bool init(const std::string& iosKey, const std::string& androidKey) override;
    bool ready() const override { return initialised && videoReady && !playing; }
    bool play(const VideoPlayOptions& options) override;

    void start() { notifyStarted(); }
    void view(double watchedSec, double lengthSec) { notifyViewed(watchedSec, lengthSec); }
    // Ends the video that plays.
    void finish(bool ctaTapped);

    bool initOk = true;
    bool videoReady = true;
    bool playOk = true;
    bool initialised = false;
    bool playing = false;
    std::vector<VideoPlayOptions> plays;
    std::function<void()> onPlay;
};

}  // namespace tnd
