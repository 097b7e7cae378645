#include "engine/display/Timeline.h"

#include <algorithm>

namespace tnd {

double applyEasing(Easing easing, double t) {
    t = std::clamp(t, 0.0, 1.0);
    switch (easing) {
    case Easing::None: return 0;
    case Easing::Linear: return t;
    case Easing::EaseIn: return t * t;
    case Easing::EaseOut: return 1 - (1 - t) * (1 - t);
    case Easing::EaseInOut: return t < 0.5 ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    }
    return t;
}

Timeline::Timeline(int totalFrames) : totalFrames_(std::max(totalFrames, 1)) {
    actions_.resize(static_cast<std::size_t>(totalFrames_) + 1);
}

int Timeline::addLayer(std::string childName) {
    layers_.push_back({std::move(childName), {}});
    return static_cast<int>(layers_.size()) - 1;
}

bool Timeline::addKeyframe(int layer, const Keyframe& keyframe) {
    if (layer < 0 || layer >= static_cast<int>(layers_.size()) || !validFrame(keyframe.frame)) return false;
    std::vector<Keyframe>& keys = layers_[layer].keyframes;
    auto at = std::lower_bound(keys.begin(), keys.end(), keyframe.frame,
                               [](const Keyframe& k, int frame) { return k.frame < frame; });
    if (at != keys.end() && at->frame == keyframe.frame) *at = keyframe;
    else keys.insert(at, keyframe);
    return true;
}

bool Timeline::addAction(int frame, const FrameAction& action) {
    if (!validFrame(frame)) return false;
    bool gotoAction = action.kind == FrameAction::Kind::GotoAndStop || action.kind == FrameAction::Kind::GotoAndPlay;
    if (gotoAction && action.child.empty() && !validFrame(action.frame)) return false;
    if (gotoAction && action.frame < 1) return false;
    actions_[frame].push_back(action);
    return true;
}

bool Timeline::addLabel(std::string name, int frame) {
    if (!validFrame(frame)) return false;
    for (Label& l : labels_) {
        if (l.name != name) continue;
        l.frame = frame;
        return true;
    }
    labels_.push_back({std::move(name), frame});
    return true;
}

const std::vector<FrameAction>& Timeline::actions(int frame) const {
    return validFrame(frame) ? actions_[frame] : actions_[0];
}

int Timeline::frameOfLabel(std::string_view name) const {
    for (const Label& l : labels_)
        if (l.name == name) return l.frame;
    return 0;
}

std::string_view Timeline::labelAt(int frame) const {
    const Label* best = nullptr;
    for (const Label& l : labels_)
        if (l.frame <= frame && (!best || l.frame > best->frame)) best = &l;
    return best ? std::string_view(best->name) : std::string_view{};
}

}  // namespace tnd
