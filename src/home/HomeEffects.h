#pragma once

#include "home/EffectHooks.h"

namespace tnd {

class DougaPop;
class Reviw_pop;

// The game scene's effect hooks with the reward video in place: the video
// popup of the scene (douga_rew) and the application's video service. The
// book, the rank-up popup and the review request keep their stand-ins until
// their screens arrive.
class HomeEffects : public EffectHooks {
public:
    HomeEffects(DougaPop& douga_rew, Reviw_pop& rev_pop) : pop_(douga_rew), review_(rev_pop) {}

    void reviewSet() override;
    bool reviewPlayLoop() override;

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
    Reviw_pop& review_;
};

}  // namespace tnd
