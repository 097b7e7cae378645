#include "home/HomeEffects.h"

#include <utility>

#include "home/Pop_buy.h"
#include "home/Zukan_pop.h"
#include "home/Reviw_pop.h"
#include "reward/DougaPop.h"
#include "reward/VideoRewards.h"

namespace tnd {

void HomeEffects::bookSet(int32_t no) { zukan_._set(no); }

void HomeEffects::bookZukanSet(int32_t no) { zukan_._zukan_set(no); }

void HomeEffects::bookShow() { zukan_.show(); }

bool HomeEffects::bookPlayLoop() { return zukan_._play_loop(); }

void HomeEffects::rankUpSet(int32_t no) { buy_._set_rankUp(no); }

bool HomeEffects::rankUpRelease() {
    buy_.animFlg = 0;
    buy_.setVisible(true);
    return true;
}

void HomeEffects::rankUpPlayLoop() { buy_.play_loop(); }

void HomeEffects::videoOffer(double amount) { pop_._set(amount); }

void HomeEffects::videoNoVideo() { pop_._set_ng(); }

void HomeEffects::videoResult() { pop_._set2(); }

double HomeEffects::presentMoney() { return pop_.present_money(); }

int32_t HomeEffects::videoPlayLoop() { return pop_._play_loop(); }

bool HomeEffects::isAdAvailable() const {
    const VideoRewards* rewards = VideoRewards::getInstance();
    return rewards && rewards->isAdAvailable();
}

bool HomeEffects::inPlayingVideo() const {
    const VideoRewards* rewards = VideoRewards::getInstance();
    return rewards && rewards->inPlayingVideo();
}

bool HomeEffects::playAd(std::function<void()> viewed) {
    VideoRewards* rewards = VideoRewards::getInstance();
    return rewards && rewards->playAd(std::move(viewed));
}

void HomeEffects::reviewSet() { review_._set(); }

bool HomeEffects::reviewPlayLoop() { return review_._play_loop(); }

void HomeEffects::_delete() {
    pop_._delete();
    buy_._delete();
    zukan_._delete();
    review_._delete();
}

}  // namespace tnd
