/*
 * Fits the interstitial's art to the screen height and matches the background frame to the form
 * that the base class opens.
 */
#include "ads/InterAdMC.h"

#include "ads/AdManager.h"
#include "engine/art/ArtParts.h"
#include "engine/display/MovieClip.h"
#include "shell/Main.h"

namespace tnd {

void InterAdMC::onArtReady() {
    BaseInterAdMC::onArtReady();
    haikei = requirePart<MovieClip>(*this, "haikei");
    chara = &findPart(*this, "chara");
    findPart(*this, "waku").setMouseEnabled(false);
}

double InterAdMC::extraHeight() const { return ads_->root.displayHeight - Main::stageHeight; }

void InterAdMC::setUp(AdManager& ads) {
    BaseInterAdMC::setUp(ads);
    // A height of 1160 on a 960 stage gives 200: the background rises by 200, the clip sinks by
    // 100.
    const double d = extraHeight();
    haikei->setScaleY((haikei->height() + d) / haikei->height());
    haikei->setY(haikei->y() - d);
    setY(y() + d / 2);
}

bool InterAdMC::_start() {
    const bool started = BaseInterAdMC::_start();
    gotoAndStop(1);
    haikei->gotoAndStop(1);
    return started;
}

bool InterAdMC::_start_houchi() {
    const bool started = BaseInterAdMC::_start_houchi();
    gotoAndStop(2);
    haikei->gotoAndStop(2);
    // Set from the constant, so repeated openings don't add up; 523 becomes 423, cancelling the
    // clip's shift.
    chara->setY(kCharaY - extraHeight() / 2);
    return started;
}

}  // namespace tnd
