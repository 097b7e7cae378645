#pragma once

#include "home/EffectHooks.h"

namespace tnd {

class DougaPop;

// Effect hooks with the reward video in place: the scene's video popup
// (douga_rew) and the application's video service. The strengthen scene
// uses these as they are; the game scene adds its other popups (HomeEffects).
class VideoEffects : public EffectHooks {
public:
    explicit VideoEffects(DougaPop& douga_rew) : pop_(douga_rew) {}

    void videoOffer(double amount) override;
    void videoNoVideo() override;
    void videoResult() override;
    double presentMoney() override;
    int32_t videoPlayLoop() override;
    bool isAdAvailable() const override;
    bool inPlayingVideo() const override;
    bool playAd(std::function<void()> viewed) override;
    void _delete() override;

private:
    DougaPop& pop_;
};

}  // namespace tnd
