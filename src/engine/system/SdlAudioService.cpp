#include "engine/system/SdlAudioService.h"

#include "engine/data/Log.h"
#include "engine/system/SdlSoundChannel.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace tnd {

namespace {

// Audio thread: count what was mixed and apply the channel's gain. The
// stream is signed 16-bit (the device is opened with that format).
void countAndGain(int, void* stream, int len, void* udata) {
    auto* slot = static_cast<MixerSlot*>(udata);
    slot->bytesMixed.fetch_add(static_cast<uint64_t>(len), std::memory_order_relaxed);
    float gain = slot->gain.load(std::memory_order_relaxed);
    if (gain == 1.0f) return;
    auto* samples = static_cast<Sint16*>(stream);
    int count = len / 2;
    for (int i = 0; i < count; ++i) {
        float v = static_cast<float>(samples[i]) * gain;
        samples[i] = static_cast<Sint16>(std::clamp(v, -32768.0f, 32767.0f));
    }
}

// Audio thread (or the main thread inside Mix_HaltChannel): the channel ended.
void markDone(int, void* udata) {
    static_cast<MixerSlot*>(udata)->done.store(true, std::memory_order_release);
}

bool saneName(const std::string& name) {
    if (name.empty() || name.size() > 200) return false;
    if (name.find_first_of("/\\") != std::string::npos) return false;
    return name.find("..") == std::string::npos;
}

}  // namespace

SdlAudioService::SdlAudioService(std::string soundFolder) : folder_(std::move(soundFolder)) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        logLine(std::string("audio: no audio device (") + SDL_GetError() + "); sounds stay silent");
        return;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        logLine(std::string("audio: mixer did not open (") + Mix_GetError() + "); sounds stay silent");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    frameBytes_ = channels * 2;
    bytesPerSecond_ = frequency * frameBytes_;
    Mix_AllocateChannels(kChannels);
    open_ = true;
}

SdlAudioService::~SdlAudioService() {
    if (!open_) return;
    for (auto& channel : active_)
        if (channel) channel->detach();
    Mix_HaltChannel(-1);
    for (int i = 0; i < kChannels; ++i) releaseView(i);
    for (auto& [name, chunk] : chunks_)
        if (chunk) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioService::load(const std::string& name) {
    if (!open_ || !saneName(name)) return false;
    auto it = chunks_.find(name);
    if (it != chunks_.end()) return it->second != nullptr;
    std::string path = folder_ + "/" + name + ".wav";
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) logLine("audio: cannot load " + path + " (" + Mix_GetError() + ")");
    // A failure is remembered too, so a missing file is not read on every play.
    chunks_[name] = chunk;
    return chunk != nullptr;
}

double SdlAudioService::lengthMs(const std::string& name) const {
    auto it = chunks_.find(name);
    if (it == chunks_.end() || !it->second) return 0.0;
    return static_cast<double>(it->second->alen) * 1000.0 / bytesPerSecond_;
}

std::shared_ptr<SoundChannel> SdlAudioService::play(const std::string& name, double startMs,
                                                    int32_t passes, double volume) {
    if (!load(name)) return nullptr;
    int ch = freeChannel();
    if (ch < 0) {
        logLine("audio: no free channel for " + name);
        return nullptr;
    }
    Mix_Chunk* chunk = chunks_[name];
    SdlSoundChannel::Pass pass;
    pass.lengthMs = lengthMs(name);
    pass.startMs = std::clamp(std::isnan(startMs) ? 0.0 : startMs, 0.0, pass.lengthMs);
    pass.bytesPerMs = bytesPerSecond_ / 1000.0;
    pass.passes = std::max(passes, 1);
    uint64_t offset = static_cast<uint64_t>(pass.startMs * pass.bytesPerMs);
    offset = std::min<uint64_t>(offset / frameBytes_ * frameBytes_, chunk->alen);
    pass.passBytes = chunk->alen - offset;
    volume = volume > 0.0 ? volume : 0.0;

    MixerSlot& slot = slots_[ch];
    releaseView(ch);
    if (pass.passBytes > 0) {
        // The view shares the decoded samples; it only starts further in.
        views_[ch] = Mix_QuickLoad_RAW(chunk->abuf + offset, static_cast<Uint32>(pass.passBytes));
        if (!views_[ch]) return nullptr;
        Mix_Volume(ch, MIX_MAX_VOLUME);
        if (!Mix_RegisterEffect(ch, countAndGain, markDone, &slot)) return nullptr;
    }
    // The mixer marks a channel free a moment before it reports the end of
    // the sound it played, and that report writes to this same slot.
    // Registering the effect takes the audio lock, so by now that report is
    // written and the slot can be reset for the new sound. (A sound with
    // nothing to play starts as done, which a late report cannot change.)
    slot.bytesMixed.store(0);
    slot.setGain(volume);
    slot.done.store(pass.passBytes == 0);
    // Mixer loops are extra passes; -1 would be forever, never needed here.
    if (pass.passBytes > 0 && Mix_PlayChannel(ch, views_[ch], pass.passes - 1) < 0) {
        Mix_UnregisterAllEffects(ch);
        return nullptr;
    }
    auto channel = std::make_shared<SdlSoundChannel>(ch, &slot, pass, volume);
    active_[ch] = channel;
    return channel;
}

void SdlAudioService::update() {
    for (auto& entry : active_) {
        if (!entry) continue;
        // Hold it: a listener may start a sound that takes this very slot.
        std::shared_ptr<SdlSoundChannel> channel = entry;
        if (!channel->poll() && entry == channel) entry.reset();
    }
}

int SdlAudioService::freeChannel() const {
    for (int i = 0; i < kChannels; ++i) {
        // A stopped channel frees its slot at once; an ended one once update()
        // has told its listener.
        bool held = active_[i] && active_[i]->isPlaying();
        if (!held && !Mix_Playing(i)) return i;
    }
    return -1;
}

void SdlAudioService::releaseView(int channel) {
    if (!views_[channel]) return;
    Mix_FreeChunk(views_[channel]);
    views_[channel] = nullptr;
}

}  // namespace tnd
