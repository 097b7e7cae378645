#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/art/ArtClip.h"

namespace tnd {

class AdAppJisha;
class AdManager;
class FontSet;

// The house app wall: a full-screen web view of the maker's applications,
// opened by the house button of the bottom bar. Its background `haikei`,
// close button `close_btn` and title `moji` show the three pictures it is
// given; the page fills the area `_in`; the indicator `loading` shows until
// a page is there. It waits parked off-screen in the house-ads layer and
// keeps its view, and a good page, between openings; a failed page leaves
// the wall open with its indicator and is loaded again next time. While
// open it takes every press that its close button does not.
class Appjisha : public ArtClip {
public:
    static constexpr int32_t kLoaded = 2;
    static constexpr int32_t kFailed = 9;
    static constexpr double kParked = -3000;
    static constexpr int32_t kMaxHeight = 1160;

    Appjisha();
    ~Appjisha() override;

    void onArtReady() override;
    void setUp(AdManager& ads, FontSet& fonts, int32_t airVer, const std::string& adNetworkFragment,
               const std::string& haikeiPicture, const std::string& closePicture, const std::string& mojiPicture);

    void _start();
    void _complete();
    void _error();
    void call_stop(bool flag = false);

    bool showing() const;
    AdAppJisha& page() const { return *part_; }

    int32_t state = 0;

private:
    void park();
    void layOut(int32_t width, int32_t height);

    AdManager* ads_ = nullptr;
    DisplayObjectContainer* haikei = nullptr;
    DisplayObjectContainer* close_btn = nullptr;
    DisplayObjectContainer* moji = nullptr;
    DisplayObject* _in = nullptr;
    MovieClip* loading = nullptr;
    std::unique_ptr<AdAppJisha> part_;
};

}  // namespace tnd
