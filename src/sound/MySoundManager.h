#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/system/AudioService.h"
#include "sound/MySound.h"

namespace tnd {

// Keeps one player per registered sound, effects and music apart, and runs
// the music: one current track, changed with or without fades, paused and
// resumed across suspends, muted and unmuted. Its per-tick driver
// (play_loop) advances the fades; the owner calls it once per tick.
// Ids that were never registered are the caller's mistake: they assert and
// are otherwise ignored.
class MySoundManager {
public:
    static constexpr double VOLME_0 = 0.0, VOLME_10 = 0.1, VOLME_20 = 0.2, VOLME_30 = 0.3,
                            VOLME_40 = 0.4, VOLME_50 = 0.5, VOLME_60 = 0.6, VOLME_70 = 0.7,
                            VOLME_80 = 0.8, VOLME_90 = 0.9, VOLME_100 = 1.0, VOLME_110 = 1.1,
                            VOLME_120 = 1.2, VOLME_130 = 1.3, VOLME_140 = 1.4, VOLME_150 = 1.5,
                            VOLME_160 = 1.6, VOLME_170 = 1.7, VOLME_180 = 1.8, VOLME_190 = 1.9,
                            VOLME_200 = 2.0, VOLME_210 = 2.1, VOLME_220 = 2.2, VOLME_230 = 2.3,
                            VOLME_240 = 2.4, VOLME_250 = 2.5;

    explicit MySoundManager(AudioService& audio);

    // Registering an empty id or one already present does nothing. Volumes
    // are held within 0 to VOLME_250. Effects are loaded at once, music when
    // first played.
    void addSE(const std::string& id, const std::string& asset, double volume, double startMs, int32_t passes);
    void addBGM(const std::string& id, const std::string& asset, double volume, double startMs, int32_t passes);

    void playBGM(const std::string& id);
    void playFadeBGM(const std::string& id, int32_t fadeMs = 1000);
    void stopBGM();
    void stopFadeBGM(int32_t fadeMs = 1000);
    void chudanBGM();
    void rePlayBGM();
    void volOffBGM();
    void volOnBGM();
    void resetBGM(const std::string& id);

    void playSE(const std::string& id);
    void stopSE(const std::string& id);
    void stopSEAll();
    void chudanSEAll();
    void rePlaySEAll();
    void volOffSE();
    void volOnSE();
    void resetSE(const std::string& id);

    // One tick of the fade driver.
    void play_loop();

    const std::string& nowBGM() const { return nowBGM_; }
    // The player of an id, or nullptr when it is not registered.
    MySound* findSE(const std::string& id) const;
    MySound* findBGM(const std::string& id) const;

private:
    using Registry = std::map<std::string, std::unique_ptr<MySound>>;
    bool add(Registry& registry, const std::string& id, const std::string& asset, double volume,
             double startMs, int32_t passes);
    MySound* registered(const Registry& registry, const std::string& id) const;
    void changeBGM(const std::string& id, int32_t fadeMs);
    MySound* current() const;

    AudioService& audio_;
    Registry effects_;
    Registry music_;
    std::string nowBGM_;
};

}  // namespace tnd
