#pragma once

#include "home/VideoEffects.h"

namespace tnd {

class Pop_buy;
class Zukan_pop;
class Reviw_pop;

// The game scene's effect hooks with every popup of the scene in place: the
// jewel book (zukan_pop), the rank-up popup (buy_pop) and the review request
// (rev_pop), over the reward video of VideoEffects.
class HomeEffects : public VideoEffects {
public:
    HomeEffects(DougaPop& douga_rew, Pop_buy& buy_pop, Zukan_pop& zukan_pop, Reviw_pop& rev_pop)
        : VideoEffects(douga_rew), buy_(buy_pop), zukan_(zukan_pop), review_(rev_pop) {}

    void bookSet(int32_t no) override;
    void bookZukanSet(int32_t no) override;
    void bookShow() override;
    bool bookPlayLoop() override;
    void rankUpSet(int32_t no) override;
    bool rankUpRelease() override;
    void rankUpPlayLoop() override;
    void reviewSet() override;
    bool reviewPlayLoop() override;
    void _delete() override;

private:
    Pop_buy& buy_;
    Zukan_pop& zukan_;
    Reviw_pop& review_;
};

}  // namespace tnd
