#include "sound/MySoundManager.h"

#include <algorithm>
#include <cassert>

namespace tnd {

MySoundManager::MySoundManager(AudioService& audio) : audio_(audio) {}

bool MySoundManager::add(Registry& registry, const std::string& id, const std::string& asset, double volume,
                         double startMs, int32_t passes) {
    if (id.empty() || registry.count(id)) return false;
    volume = std::clamp(volume, VOLME_0, VOLME_250);
    registry[id] = std::make_unique<MySound>(audio_, asset, volume, startMs, passes);
    return true;
}

void MySoundManager::addSE(const std::string& id, const std::string& asset, double volume, double startMs,
                           int32_t passes) {
    if (add(effects_, id, asset, volume, startMs, passes)) audio_.load(asset);
}

void MySoundManager::addBGM(const std::string& id, const std::string& asset, double volume, double startMs,
                            int32_t passes) {
    add(music_, id, asset, volume, startMs, passes);
}

MySound* MySoundManager::findSE(const std::string& id) const {
    auto it = effects_.find(id);
    return it == effects_.end() ? nullptr : it->second.get();
}

MySound* MySoundManager::findBGM(const std::string& id) const {
    auto it = music_.find(id);
    return it == music_.end() ? nullptr : it->second.get();
}

MySound* MySoundManager::registered(const Registry& registry, const std::string& id) const {
    auto it = registry.find(id);
    assert(it != registry.end() && "sound id was never registered");
    return it == registry.end() ? nullptr : it->second.get();
}

MySound* MySoundManager::current() const { return nowBGM_.empty() ? nullptr : findBGM(nowBGM_); }

void MySoundManager::changeBGM(const std::string& id, int32_t fadeMs) {
    MySound* next = registered(music_, id);
    if (!next) return;
    MySound* now = current();
    // The current track goes on untouched, unless it is fading out to its end:
    // then the request would end in silence, so it starts afresh instead.
    if (now == next && now->fadeFlg != 1) return;
    if (now) now->stop();
    nowBGM_ = id;
    next->play(fadeMs);
}

void MySoundManager::playBGM(const std::string& id) { changeBGM(id, 0); }

void MySoundManager::playFadeBGM(const std::string& id, int32_t fadeMs) { changeBGM(id, fadeMs); }

void MySoundManager::stopBGM() {
    if (MySound* now = current()) now->stop();
    nowBGM_.clear();
}

void MySoundManager::stopFadeBGM(int32_t fadeMs) {
    MySound* now = current();
    if (!now) return;
    if (!now->startFadeOut(fadeMs)) stopBGM();
}

void MySoundManager::chudanBGM() {
    if (MySound* now = current()) now->_chudan();
}

void MySoundManager::rePlayBGM() {
    if (MySound* now = current()) now->_rePlay();
}

void MySoundManager::volOffBGM() {
    for (auto& [id, sound] : music_) sound->volOff();
}

void MySoundManager::volOnBGM() {
    for (auto& [id, sound] : music_) sound->volOn();
}

void MySoundManager::resetBGM(const std::string& id) {
    MySound* sound = registered(music_, id);
    if (!sound) return;
    sound->reset();
    if (id == nowBGM_) nowBGM_.clear();
}

void MySoundManager::playSE(const std::string& id) {
    if (MySound* sound = registered(effects_, id)) sound->play();
}

void MySoundManager::stopSE(const std::string& id) {
    if (MySound* sound = registered(effects_, id)) sound->stop();
}

void MySoundManager::stopSEAll() {
    for (auto& [id, sound] : effects_) sound->stop();
}

void MySoundManager::chudanSEAll() {
    for (auto& [id, sound] : effects_)
        if (sound->playFlg == 1) sound->_chudan();
}

void MySoundManager::rePlaySEAll() {
    for (auto& [id, sound] : effects_) sound->_rePlay();
}

void MySoundManager::volOffSE() {
    for (auto& [id, sound] : effects_) sound->volOff();
}

void MySoundManager::volOnSE() {
    for (auto& [id, sound] : effects_) sound->volOn();
}

void MySoundManager::resetSE(const std::string& id) {
    if (MySound* sound = registered(effects_, id)) sound->reset();
}

void MySoundManager::play_loop() {
    for (auto& [id, sound] : music_) {
        if (sound->playFlg != 1 || sound->fadeFlg == 0) continue;
        if (!sound->stepFade()) continue;
        // A fade-out has ended: that track stops, and with it the current music.
        if (id == nowBGM_) stopBGM();
        else sound->stop();
    }
}

}  // namespace tnd
