#pragma once

#include "home/EffectHooks.h"

namespace tnd {

class DougaPop;
class Pop_buy;
class Zukan_pop;
class Reviw_pop;

// The game scene's effect hooks with the popups of the scene in place: the
// jewel book (zukan_pop), the rank-up popup (buy_pop), the review request
// (rev_pop) and the video popup (douga_rew), and the application's video
// service.
class HomeEffects : public EffectHooks {
public:
    HomeEffects(DougaPop& douga_rew, Pop_buy& buy_pop, Zukan_pop& zukan_pop, Reviw_pop& rev_pop)
        : pop_(douga_rew), buy_(buy_pop), zukan_(zukan_pop), review_(rev_pop) {}

    void reviewSet() override;
    bool reviewPlayLoop() override;

    void bookSet(int32_t no) override;
    void bookZukanSet(int32_t no) override;
    void bookShow() override;
    bool bookPlayLoop() override;
    void rankUpSet(int32_t no) override;
    bool rankUpRelease() override;
    void rankUpPlayLoop() override;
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
    Pop_buy& buy_;
    Zukan_pop& zukan_;
    Reviw_pop& review_;
};

}  // namespace tnd
