#include "home/VideoOffer.h"

#include <utility>

#include "home/EffectHooks.h"

namespace tnd {

VideoOffer::Step VideoOffer::step(EffectHooks& hooks, std::function<void()> viewed) {
    if (hooks.inPlayingVideo()) return Step::Playing;
    const int32_t answer = hooks.videoPlayLoop();
    if (answer == 0) return Step::Opening;
    if (answer != 1 || requested_) return Step::Closing;
    // One video per accepted offer.
    requested_ = true;
    return hooks.playAd(std::move(viewed)) ? Step::Asked : Step::Refused;
}

}  // namespace tnd
