#include "engine/system/FakeVideoService.h"

namespace tnd {

bool FakeVideoService::init(const std::string&, const std::string&) {
    initialised = initOk;
    return initialised;
}

bool FakeVideoService::play(const VideoPlayOptions& options) {
    if (!ready() || !playOk) return false;
    plays.push_back(options);
    playing = true;
    if (onPlay) onPlay();
    return true;
}

void FakeVideoService::finish(bool ctaTapped) {
    playing = false;
    notifyFinished(ctaTapped);
}

}  // namespace tnd
