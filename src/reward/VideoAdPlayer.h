#pragma once

#include <cstdint>
#include <memory>

#include "engine/system/VideoService.h"

namespace tnd {

class ArtLibrary;
class Browser;
class MovieClip;
class Settings;
class TextField;

// The desktop build's rewarded-video service (the phone profiles use it
// too): a full-screen advertisement for the game itself in the root's
// advertising layer, an animated card with a progress bar, that runs for the
// settings' length. Its skip button (`video/skip`) answers from the fifth
// second and ends the video; its call-to-action (`video/cta`) opens the
// store page of the settings in the browser, which counts as watching. At
// the end, or on skip, it reports viewed (seconds shown, length) and then
// finished (whether the call-to-action was tapped). Muted, it plays none of
// its sounds and shows the muted speaker. A video is ready unless the
// settings say otherwise (video_ready: false) or one plays.
class VideoAdPlayer : public VideoService {
public:
    static constexpr int32_t kTicksPerSecond = 24;
    static constexpr int32_t kSkipFromSec = 5;

    VideoAdPlayer(ArtLibrary& art, Browser& browser, const Settings& settings);
    ~VideoAdPlayer() override;

    bool init(const std::string& iosKey, const std::string& androidKey) override;
    bool ready() const override;
    bool play(const VideoPlayOptions& options) override;

    // The overlay (named "video"), built on the first play; null before.
    MovieClip* screen() const { return screen_.get(); }
    bool playing() const { return playing_; }

private:
    void build();
    void tick();
    void showTime();
    void skip();
    void callToAction();
    void end();
    void listenButtons(bool on);
    void playSound(const char* id) const;

    ArtLibrary& art_;
    Browser& browser_;
    const Settings& settings_;
    bool initialised_ = false;
    bool playing_ = false;
    bool muted_ = false;
    bool ctaTapped_ = false;
    int32_t tick_ = 0;
    int32_t lengthTicks_ = 0;
    int32_t shownSec_ = -1;
    std::shared_ptr<MovieClip> screen_;
    MovieClip* bar_ = nullptr;
    MovieClip* skip_ = nullptr;
    MovieClip* cta_ = nullptr;
    MovieClip* sound_ = nullptr;
    MovieClip* card_ = nullptr;
    TextField* time_ = nullptr;
    TextField* skipLabel_ = nullptr;
};

}  // namespace tnd
