#pragma once

#include "ads/BaseInterAdMC.h"

namespace tnd {

class MovieClip;

// The interstitial's art: the background `haikei` (frame 1 the normal
// look, frame 2 the idle look), the frame `waku`, the character `chara` of
// the idle form, the rectangle's placeholder `ad_dummy` and `close_btn`.
// On a tall screen the background grows by the extra height and the clip
// moves down by half of it, so the content stays in the middle.
class InterAdMC : public BaseInterAdMC {
public:
    static constexpr double kCharaY = 523;

    void onArtReady() override;
    void setUp(AdManager& ads);

    bool _start() override;
    bool _start_houchi() override;

private:
    double extraHeight() const;

    MovieClip* haikei = nullptr;
    DisplayObject* chara = nullptr;
};

}  // namespace tnd
