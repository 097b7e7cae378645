#include "sound/SoundMaster.h"

#include "sound/SoundTable.h"

namespace tnd {

SoundMaster::SoundMaster(AudioService& audio, int32_t soundNg) : manager(audio) {
    for (const SoundEntry& e : SoundTable::entries()) {
        if (e.music) manager.addBGM(e.id, e.asset, e.volume, e.startMs, e.passes);
        else manager.addSE(e.id, e.asset, e.volume, e.startMs, e.passes);
    }
    if (soundNg == 1) {
        manager.volOffBGM();
        manager.volOffSE();
        return;
    }
    manager.volOnBGM();
    manager.volOnSE();
}

}  // namespace tnd
