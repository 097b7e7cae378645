#pragma once

#include "engine/art/ArtClip.h"

namespace tnd {

class TextField;

// The top bar over the game scene's lists: the tab button `stat_change`
// with its animation, and the tap value `tap_num` (texts `tap_get` and
// `tap_get_tani`). Only `stat_change` takes presses. Frame 10 of the tab
// clip is the jewel-tab look and its last frame the item-tab look; playing
// from frame 1 ends on the jewel-tab look, playing from frame 10 on the
// item-tab look, whichever way a slide was reversed mid-way.
class BarTop : public ArtClip {
public:
    static constexpr int kJewelLook = 10;

    void onArtReady() override;

    // The tab animations.
    void toJewelTab();
    void toItemTab();
    // Shows the jewel-tab look at once.
    void showJewelTab();

    MovieClip* stat_change = nullptr;
    DisplayObjectContainer* tap_num = nullptr;
    TextField* tap_get = nullptr;
    TextField* tap_get_tani = nullptr;

private:
    bool towardsJewel_ = false;
};

}  // namespace tnd
