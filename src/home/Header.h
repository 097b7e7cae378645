#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/art/ArtClip.h"

namespace tnd {

class LogList;
class PointerEvent;
class TextField;

// The strip at the top of the game, strengthen and options screens: the
// points held (`point_bar`), the pop of each second's income, the effect log
// (`log_list`), the reward-video button (`douga`) with its 20-minute
// countdown, the help button with its two-page popup (`help_pop`) and the
// tutorial message box (`tuto`). Each scene places one in its art, gives it
// its scene number in _set (1 game, 3 strengthen, 4 options) and steps it
// every tick; the header finds its scene through the scene controller to
// ask for the help and to say it was closed.
//
// The video wait runs on the wall clock from the save record's
// douga_backTime. A clock set back (or a saved time in the future) counts as
// a reward granted now, so the wait never exceeds 20 minutes.
class Header : public ArtClip {
public:
    // Frames of the video button and of its inner clip `_in`.
    static constexpr int kAvailableLook = 1;
    static constexpr int kCountdownLook = 2;
    static constexpr int douga_anim_max = 7;   // last frame of the in movement
    static constexpr int douga_anim_end = 11;  // last frame of the out movement
    // The per-second pop rests on this frame.
    static constexpr int kByouRest = 24;
    // Tutorial box opacity change per tick.
    static constexpr double kTutoFade = 0.05;

    void onArtReady() override;

    // Scene start: the scene number, the help button, the video countdown.
    void _set(double playTimer, int32_t scene);
    // One tick: the effect log, then the video button.
    void play_loop(double playTimer, double autoCnt, int32_t allupCnt);
    // Shows the points (and mirrors them into Pro).
    void point_update(double points);
    // Pops "+amount", the income of the last second.
    void get_one_seconds(double amount);
    // Rebuilds the three bubble descriptions from Pro's bonus values.
    void baburu_text_update();
    // A reward was granted now: the 20-minute wait starts again.
    void douga_reset(double playTimer);

    // Tutorial: shows the message of `stat`, fading the old one out first.
    void _tuto_loop(int32_t stat);
    // The tutorial's end (or its first part's): shows the video button; with
    // del_flg 1 the message is cleared for good.
    void _tuto_end(int32_t del_flg = 0);
    // The message a tutorial state shows (empty for states without one).
    std::string tutoMessage(int32_t stat) const;

    // Help: the scene accepted a help request (page 1 prepared, the strip
    // hidden); help_open shows the popup, once per _help_ok.
    void _help_ok();
    void help_open();
    // The help button and the popup's next/close button.
    void _toHelp(PointerEvent& event);
    void _toNext(PointerEvent& event);

    // Show and hide the whole header.
    void _wide_start();
    void _wide_stop();
    void _delete();

    int32_t myScene = 0;
    int32_t mireruFlg = 0;  // video: 0 counting down, 1 becoming available, 2 available
    double back_time = 0;   // ms of the last reward, NaN when none was ever granted
    double max_hun = 0;     // the wait in ms
    int32_t back_sec = 0;
    int32_t back_min = 0;
    int32_t openFlg = 0;    // 1: the help popup has been shown since _help_ok
    int32_t help_page = 1;
    int32_t tutoStat = -1;
    int32_t tutoFlg = 0;    // 1: the tutorial ended and its message was cleared
    std::vector<std::string> gem_setsumei = std::vector<std::string>(4);  // slots 1..3

    MovieClip* point_bar = nullptr;
    TextField* point_text = nullptr;
    MovieClip* byoukakutoku = nullptr;
    TextField* byou = nullptr;
    MovieClip* douga = nullptr;
    MovieClip* dougaIn = nullptr;  // douga._in
    TextField* dougaMin = nullptr;
    TextField* dougaSec = nullptr;
    MovieClip* help = nullptr;
    MovieClip* help_pop = nullptr;
    MovieClip* page = nullptr;
    MovieClip* toNext = nullptr;
    TextField* baburu_text[4] = {};  // slots 1..3
    MovieClip* tuto = nullptr;
    TextField* tuto_mes = nullptr;
    LogList* log_list = nullptr;
    DisplayObject* debug_text = nullptr;
    DisplayObject* debug_douga = nullptr;

private:
    // One tick of the effect log with the auto taps and gold ticks left.
    void _log_loop(double autoCnt, int32_t allupCnt);
    // ms since the last reward; a reward time ahead of the clock is moved
    // (and saved) to now first. NaN when no reward was ever granted.
    double elapsed(double playTimer);
    // Whole minutes and seconds left of the wait.
    std::pair<int32_t, int32_t> remaining(double elapsedMs) const;
    // The button's look: the available face or the countdown face with its time.
    void showDougaLook(int frame);
    void showAvailable();
    void setTutoMessage(const std::string& text);
    // The parts the help popup hides while it is open.
    void showStrip(bool shown);
    bool videoAllowed() const;

    DisplayObject* dougaReady = nullptr;
    DisplayObject* dougaWait = nullptr;
    DisplayObject* dougaTime = nullptr;
    DisplayObject* tutoBox = nullptr;
    double tutoMesY = 0;   // the message's top as the art places it (two lines)
    double tutoMesH = 0;
    // The rich text last given to point_text and byou, kept so that a new
    // amount is written into the same storage.
    std::string pointHtml;
    std::string byouHtml;
};

}  // namespace tnd
