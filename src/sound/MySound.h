#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/system/AudioService.h"

namespace tnd {

// The player of one registered sound: starts its passes on a sound channel,
// remembers where it stopped so that a pause can resume there, mutes, and
// holds the state of a fade in or out, which the manager's per-tick driver
// advances once per 100-ms step of the playback position.
class MySound {
public:
    MySound(AudioService& audio, std::string asset, double volume, double startMs, int32_t passes);
    ~MySound();
    MySound(const MySound&) = delete;
    MySound& operator=(const MySound&) = delete;

    // Starts from the start offset; fadeInMs of 100 or more fades in over
    // that time in 100-ms steps (a shorter fade starts at full volume).
    void play(int32_t fadeInMs = 0);
    void stop();
    // Fades the current volume out over fadeMs. False when there is nothing
    // to fade (no channel, or under 100 ms): the caller stops the sound.
    bool startFadeOut(int32_t fadeMs);
    void _chudan();
    void _rePlay();
    void volOff();
    void volOn();
    // Back to the state right after registration, stopping any sound.
    void reset();

    // One step of the per-tick driver for a playing, fading sound. True when
    // a fade-out has run its course and the sound should stop.
    bool stepFade();

    const std::string asset;
    double defVol;
    double startTime;
    int32_t loops;
    int32_t loop_cnt = 0;
    int32_t playFlg = 0;
    int32_t chudanFlg = 0;
    double chudan_position = -1;
    int32_t rePlayFlg = 0;
    int32_t offFlg = 0;
    int32_t fadeFlg = 0;  // 0 none, 1 fading out, 2 fading in
    int32_t fadeLen = 0;
    int32_t fadeCnt = 0;
    std::vector<double> fadeArray;
    int32_t nowPos = 0;
    std::shared_ptr<SoundChannel> channel;

private:
    // Starts a channel for the remaining passes, from the resume position or
    // the start offset (step 1 to 3 of every start).
    void start(int32_t fadeInMs);
    void onPassEnd();
    void detachChannel();
    double steadyVolume() const;

    AudioService& audio_;
};

}  // namespace tnd
