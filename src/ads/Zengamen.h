#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/art/ArtClip.h"
#include "engine/display/Subscription.h"

namespace tnd {

class AdManager;
class AdZengamen;
class FontSet;

// The house full-screen advertisement: the maker's page in a 480 x 400 web
// view inside the frame `ad_waku` (with its `close_btn`), over the dimmed
// background `haikei`, with the indicator `loading` until the page is
// there. A page that has not loaded within 3 seconds closes the
// advertisement; a failed page (error, or an error title) removes it, and
// it stays failed for the rest of the run. Every closing resumes the
// banners through the root.
class Zengamen : public ArtClip {
public:
    static constexpr int32_t kNew = 0;
    static constexpr int32_t kLoaded = 2;
    static constexpr int32_t kFailed = 9;
    static constexpr double kLimitMs = 3000;
    static constexpr double kParked = -3000;

    Zengamen();
    ~Zengamen() override;

    void onArtReady() override;
    void setUp(AdManager& ads, FontSet& fonts, int32_t airVer, const std::string& adNetworkFragment);

    void _start();
    void _complete();
    void _error();
    void call_zengamen_stop(bool flag = false);
    void set_alpha(double alpha);

    bool showing() const;
    AdZengamen& page() const { return *part_; }

    int32_t state = kNew;

private:
    void timeUp();
    void park();

    AdManager* ads_ = nullptr;
    MovieClip* ad_waku = nullptr;
    DisplayObject* close_btn = nullptr;
    DisplayObject* haikei = nullptr;
    MovieClip* loading = nullptr;
    std::unique_ptr<AdZengamen> part_;
    Subscription timer_;
};

}  // namespace tnd
