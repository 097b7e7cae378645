#pragma once

#include <cstdint>
#include <memory>

#include "core/GameConstants.h"
#include "engine/system/TimerQueue.h"

namespace tnd {

class Main;
class SoundChannel;

// The root's platform set-up and its answers to the lifecycle: suspend,
// resume and exit, with the two time rules: a resume after 900 seconds or
// more sends the player back to the title, and on Android a watchdog ends the
// application after 900 seconds in the background.
class MainShori {
public:
    static constexpr int32_t kLongAbsenceSec = game::longAbsenceSec;
    static constexpr double kWatchdogMs = 10000;

    // Set by the reward-video side.
    static bool isPlayingVideo;
    static bool fukkiVideo;
    static bool chudanFukkiOn;
    static bool houchiOn;

    static void _constract(Main& main);
    static void _chudan(Main& main, bool playVideo = false);
    static void _active(Main& main, int32_t chudan_sec = kLongAbsenceSec);
    static void _exit(Main& main);

    // Forgets the process-wide state (the watchdog, the silent channel, the
    // flags) when the root goes away, so a new root starts clean.
    static void reset(Main& main);

private:
    static void watchdogTest(Main& main);
    static void detachWatchdog(Main& main);
    static void resumeSteps(Main& main, int32_t chudan_sec);

    static Subscription timer;
    static Subscription watchdogTick;
    static std::shared_ptr<SoundChannel> silentChannel;
    // A suspend for a reward video on iOS left ticks running: the resume that
    // follows the video is told apart by this flag.
    static bool pausedForVideo;
};

}  // namespace tnd
