#pragma once

#include <cstdint>
#include <string>

#include "engine/system/AudioService.h"
#include "sound/MySoundManager.h"

namespace tnd {

// The game's one entry to sound: registers every sound of SoundTable under
// its id, applies the player's sound switch, and passes each request on to
// the manager. Built once by the application root; play_loop() must be
// called once per tick for fades to advance.
class SoundMaster {
public:
    // soundNg: the save record's sound switch; 1 starts with everything muted.
    SoundMaster(AudioService& audio, int32_t soundNg);

    void playBGM(const std::string& id) { manager.playBGM(id); }
    void playFadeBGM(const std::string& id, int32_t fadeMs = 1000) { manager.playFadeBGM(id, fadeMs); }
    void stopBGM() { manager.stopBGM(); }
    void stopFadeBGM(int32_t fadeMs = 1000) { manager.stopFadeBGM(fadeMs); }
    void chudanBGM() { manager.chudanBGM(); }
    void rePlayBGM() { manager.rePlayBGM(); }
    void volOffBGM() { manager.volOffBGM(); }
    void volOnBGM() { manager.volOnBGM(); }
    void resetBGM(const std::string& id) { manager.resetBGM(id); }

    void playSE(const std::string& id) { manager.playSE(id); }
    void stopSE(const std::string& id) { manager.stopSE(id); }
    void stopSEAll() { manager.stopSEAll(); }
    void chudanSEAll() { manager.chudanSEAll(); }
    void rePlaySEAll() { manager.rePlaySEAll(); }
    void volOffSE() { manager.volOffSE(); }
    void volOnSE() { manager.volOnSE(); }
    void resetSE(const std::string& id) { manager.resetSE(id); }

    void play_loop() { manager.play_loop(); }

    MySoundManager manager;
};

}  // namespace tnd
