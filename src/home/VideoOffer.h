#pragma once

#include <functional>

namespace tnd {

class EffectHooks;

// One tick of the reward-video offer that the main screens run behind their
// blur: while a video plays nothing moves; the popup is stepped; an accepted
// offer asks the video service once (a second answer of the popup never asks
// again); a declined offer, or a video that stopped without its reward, ends
// unpaid. The screen moves its blur and its click filter by the outcome.
class VideoOffer {
public:
    enum class Step {
        Playing,  // a video plays: keep the click filter over everything
        Opening,  // the popup is open: the blur goes on fading in
        Asked,    // the service took the request
        Refused,  // the service refused: end the offer at once
        Closing,  // declined or given up: fade the blur out
    };

    // A new offer: it may ask the service once.
    void begin() { requested_ = false; }
    // `viewed` is handed to the service with the one request.
    Step step(EffectHooks& hooks, std::function<void()> viewed);

private:
    bool requested_ = false;
};

}  // namespace tnd
