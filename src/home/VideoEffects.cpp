#include "home/VideoEffects.h"

#include <utility>

#include "reward/DougaPop.h"
#include "reward/VideoRewards.h"

namespace tnd {

void VideoEffects::videoOffer(double amount) { pop_._set(amount); }

void VideoEffects::videoNoVideo() { pop_._set_ng(); }

void VideoEffects::videoResult() { pop_._set2(); }

double VideoEffects::presentMoney() { return pop_.present_money(); }

int32_t VideoEffects::videoPlayLoop() { return pop_._play_loop(); }

bool VideoEffects::isAdAvailable() const {
    const VideoRewards* rewards = VideoRewards::getInstance();
    return rewards && rewards->isAdAvailable();
}

bool VideoEffects::inPlayingVideo() const {
    const VideoRewards* rewards = VideoRewards::getInstance();
    return rewards && rewards->inPlayingVideo();
}

bool VideoEffects::playAd(std::function<void()> viewed) {
    VideoRewards* rewards = VideoRewards::getInstance();
    return rewards && rewards->playAd(std::move(viewed));
}

void VideoEffects::_delete() { pop_._delete(); }

}  // namespace tnd
