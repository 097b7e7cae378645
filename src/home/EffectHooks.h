#pragma once

#include <cstdint>
#include <functional>

namespace tnd {

// What the game scene's overlay effects ask of the popups they show and of
// the reward-video service: the jewel book (zukan_pop), the rank-up popup
// (buy_pop), the review request (rev_pop), the video popup (douga_rew) and
// the video service itself. The scene holds a HomeEffects, which puts the
// reward video in place; the other popups override their calls there as
// they arrive. The defaults describe a game without them: every
// popup reports itself closed at once (the rank-up popup as if its OK had
// been pressed), no video is ever ready and a request to play one is refused.
class EffectHooks {
public:
    virtual ~EffectHooks() = default;

    // Book: the discovery animation and then the page (_set), or the page at
    // once (_zukan_set); shown once the blur is complete; true once closed.
    virtual void bookSet(int32_t no) { (void)no; }
    virtual void bookZukanSet(int32_t no) { (void)no; }
    virtual void bookShow() {}
    virtual bool bookPlayLoop() { return true; }

    // Rank-up popup: filled and held (_set_rankUp); released and shown
    // (animFlg 0). False from the release when no popup shows: the scene
    // then takes it as closed (bonus_ok_flg 2). Stepped every tick.
    virtual void rankUpSet(int32_t no) { (void)no; }
    virtual bool rankUpRelease() { return false; }
    virtual void rankUpPlayLoop() {}

    // Review request: opened; true once closed.
    virtual void reviewSet() {}
    virtual bool reviewPlayLoop() { return true; }

    // Video popup: the offer with its amount, the no-video form, the result;
    // present_money hands over the amount once; one tick gives 0 running,
    // 1 watch or OK pressed, 2 closed.
    virtual void videoOffer(double amount) { (void)amount; }
    virtual void videoNoVideo() {}
    virtual void videoResult() {}
    virtual double presentMoney() { return 0; }
    virtual int32_t videoPlayLoop() { return 2; }

    // Video service: a video ready, one playing, and a request to play one
    // that calls `viewed` once it counts as watched (false: refused).
    virtual bool isAdAvailable() const { return false; }
    virtual bool inPlayingVideo() const { return false; }
    virtual bool playAd(std::function<void()> viewed) {
        (void)viewed;
        return false;
    }

    // The scene is deleted: the popups let go of their buttons.
    virtual void _delete() {}
};

}  // namespace tnd
