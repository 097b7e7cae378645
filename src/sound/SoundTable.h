#pragma once

#include <cstdint>
#include <vector>

namespace tnd {

// One registered sound: its short id, the art sound asset it plays, and how.
struct SoundEntry {
    const char* id;
    bool music;
    const char* asset;
    double startMs;  // every pass starts here
    int32_t passes;
    double volume;   // linear gain
};

// The game's sounds in the order they are registered: effects first, then
// the five music tracks. The asset of the silent loop that one device
// profile keeps playing is listed apart, as it is not played by id.
class SoundTable {
public:
    static const std::vector<SoundEntry>& entries();
    static constexpr const char* kSilentLoopAsset = "DummyBGM";
};

}  // namespace tnd
