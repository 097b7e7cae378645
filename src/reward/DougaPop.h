#pragma once

#include <cstdint>
#include <functional>

#include "engine/art/ArtClip.h"

namespace tnd {

class TextField;
class VideoRewards;

// The reward-video popup of the earning scenes (`douga_rew`): it offers a
// video for an amount of points, says that no video is available, or shows
// the reward that was paid. Parked at x = -3000 while closed; the scene opens
// it with one of the three set-ups and steps it every tick. The inner clip
// `_in` opens on frames 2..21 (the buttons come in after frame 10) and, after
// the close button, closes on 22..26. The amount is fixed when the offer
// opens and is paid at most once (present_money empties it).
class DougaPop : public ArtClip {
public:
    static constexpr int32_t _anim_max_douga = 21;
    static constexpr int32_t _anim_end_douga = 26;
    static constexpr int32_t kButtonsAfter = 10;

    // Forms (thisStat).
    static constexpr int32_t kOffer = 0;
    static constexpr int32_t kNoVideo = 1;
    static constexpr int32_t kResult = 2;

    // What asking for the video of an accepted offer came to.
    enum class Watch {
        Playing,             // the video plays: wait for it
        Refused,             // none could start: end the offer at once
        EndedWithoutReward,  // it stopped without paying: end the offer
    };

    void onArtReady() override;

    // The offer of a video for `amount` points.
    void _set(double amount);
    // No video is available.
    void _set_ng();
    // The result: the saved amount was paid.
    void _set2();
    // The saved amount; it is 0 afterwards.
    double present_money();
    // One tick: 0 running, 1 closed through OK or watch, 2 closed through close.
    int32_t _play_loop();
    // For an offer whose watch button was pressed: asks for one video with
    // `viewed` as its completion, the first time; later calls, once the
    // video has stopped without reaching the result, say it ended unpaid.
    Watch watch_video(VideoRewards& rewards, std::function<void()> viewed);
    // Hides the popup and removes its button handlers.
    void _remove();
    void _delete() { _remove(); }

    double money = 0;
    int32_t thisStat = kOffer;
    bool anim_end_flg = false;  // the opening has finished
    bool close_flg = false;     // closing through the close button
    bool video_flg = false;     // closed through OK or watch
    bool button_flg = false;    // the form's buttons are shown
    bool sound_flg = false;     // the opening sound played
    bool asked_flg = false;     // a video was asked for this offer

    MovieClip* _in = nullptr;
    DisplayObjectContainer* _point = nullptr;
    TextField* point_text = nullptr;
    TextField* point_text_tani = nullptr;
    MovieClip* play_anim = nullptr;
    MovieClip* shosai = nullptr;
    MovieClip* naiyou = nullptr;
    MovieClip* tv_anim_in = nullptr;  // tv_anim._in
    MovieClip* toOK = nullptr;
    MovieClip* toClose = nullptr;

private:
    void open(int32_t form, int popupFrame);
    void showAmount(double amount);
    void showButtons();
    void pressOk();
    void pressClose();
    void hideButtons();
};

}  // namespace tnd
