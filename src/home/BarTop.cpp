#include "home/BarTop.h"

#include "engine/art/ArtParts.h"
#include "engine/display/TextField.h"

namespace tnd {

void BarTop::onArtReady() {
    stat_change = requirePart<MovieClip>(*this, "stat_change");
    tap_num = requirePart<DisplayObjectContainer>(*this, "tap_num");
    tap_get = requirePart<TextField>(*this, "tap_num.tap_get");
    tap_get_tani = requirePart<TextField>(*this, "tap_num.tap_get_tani");
    setMouseEnabled(false);
    tap_num->setMouseEnabled(false);
    tap_num->setMouseChildren(false);
    // The stops live in code: frame 10 both ends the way to the jewel look
    // and starts the way to the item look, so a stop there as data would
    // stop a play from 10 at once.
    stat_change->addFrameScript(kJewelLook, [this] {
        if (towardsJewel_) stat_change->stop();
    });
    stat_change->addFrameScript(stat_change->totalFrames(), [this] { stat_change->stop(); });
}

void BarTop::toJewelTab() {
    towardsJewel_ = true;
    stat_change->gotoAndPlay(1);
}

void BarTop::toItemTab() {
    towardsJewel_ = false;
    stat_change->gotoAndPlay(kJewelLook);
}

void BarTop::showJewelTab() {
    towardsJewel_ = true;
    stat_change->gotoAndStop(kJewelLook);
}

}  // namespace tnd
