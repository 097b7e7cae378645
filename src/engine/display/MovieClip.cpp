#include "engine/display/MovieClip.h"

#include <algorithm>

#include "engine/display/Stage.h"

namespace tnd {

namespace {

// Bounces between frames deeper than this are a data fault, not a design.
constexpr int maxEntryDepth = 64;

}  // namespace

MovieClip::MovieClip(std::shared_ptr<const Timeline> timeline) { setTimeline(std::move(timeline)); }

void MovieClip::setTimeline(std::shared_ptr<const Timeline> timeline) {
    timeline_ = std::move(timeline);
    if (scripts_.size() > static_cast<std::size_t>(totalFrames()) + 1) scripts_.resize(totalFrames() + 1);
    currentFrame_ = 1;
    playing_ = true;
    entryPending_ = true;
    layerChildrenVersion_ = UINT64_MAX;
    ++entrySerial_;
    applyLayers(false);
}

int MovieClip::totalFrames() const { return timeline_ ? timeline_->totalFrames() : 1; }

std::string_view MovieClip::currentLabel() const {
    return timeline_ ? timeline_->labelAt(currentFrame_) : std::string_view{};
}

void MovieClip::play() {
    if (!playing_) holdForThisTick();
    playing_ = true;
}

void MovieClip::holdForThisTick() {
    Stage* s = stage();
    if (s && s->advancingClips()) lastTick_ = s->tickCount();
}

void MovieClip::gotoAndStop(int frame) { gotoFrame(frame, false); }

void MovieClip::gotoAndPlay(int frame) { gotoFrame(frame, true); }

bool MovieClip::gotoAndStop(std::string_view label) { return gotoLabel(label, false); }

bool MovieClip::gotoAndPlay(std::string_view label) { return gotoLabel(label, true); }

bool MovieClip::gotoLabel(std::string_view label, bool play) {
    int frame = timeline_ ? timeline_->frameOfLabel(label) : 0;
    if (frame == 0) return false;
    gotoFrame(frame, play);
    return true;
}

void MovieClip::nextFrame() {
    playing_ = false;
    if (currentFrame_ < totalFrames()) enterFrame(currentFrame_ + 1, Entry::Step);
}

void MovieClip::prevFrame() {
    playing_ = false;
    if (currentFrame_ > 1) enterFrame(currentFrame_ - 1, Entry::Jump);
}

void MovieClip::addFrameScript(int frame, std::function<void()> script) {
    if (frame < 1 || frame > totalFrames()) return;
    if (scripts_.size() <= static_cast<std::size_t>(frame)) scripts_.resize(frame + 1);
    scripts_[frame] = script ? std::make_shared<const std::function<void()>>(std::move(script)) : nullptr;
}

void MovieClip::tickFrame(std::uint64_t tick) {
    if (tick == lastTick_) return;
    lastTick_ = tick;
    if (entryPending_) {
        enterFrame(currentFrame_, Entry::Pending);
        return;
    }
    int total = totalFrames();
    if (!playing_ || total == 1) return;
    if (currentFrame_ >= total) enterFrame(1, Entry::Jump);
    else enterFrame(currentFrame_ + 1, Entry::Step);
}

void MovieClip::gotoFrame(int frame, bool play) {
    frame = std::clamp(frame, 1, totalFrames());
    if (play) holdForThisTick();
    playing_ = play;
    if (frame == currentFrame_ && !entryPending_) return;
    enterFrame(frame, frame == currentFrame_ ? Entry::Pending : Entry::Jump);
}

void MovieClip::enterFrame(int frame, Entry how) {
    if (entryDepth_ >= maxEntryDepth) {
        playing_ = false;
        return;
    }
    // A script may remove this clip from its parent, its last owner.
    std::shared_ptr<DisplayObject> keep = weak_from_this().lock();
    ++entryDepth_;
    ++entrySerial_;
    entryPending_ = false;
    currentFrame_ = frame;
    if (how != Entry::Pending) applyLayers(how == Entry::Step);
    runActions(frame);
    --entryDepth_;
}

void MovieClip::runActions(int frame) {
    std::uint64_t serial = entrySerial_;
    // The art's actions of a frame all run, in the order written, also after
    // one of them has sent the clip to another frame ("hide self, go to 2").
    if (std::shared_ptr<const Timeline> timeline = timeline_)
        for (const FrameAction& action : timeline->actions(frame)) runAction(action);
    if (entrySerial_ != serial) return;
    if (static_cast<std::size_t>(frame) >= scripts_.size() || !scripts_[frame]) return;
    std::shared_ptr<const std::function<void()>> script = scripts_[frame];
    (*script)();
}

void MovieClip::runAction(const FrameAction& action) {
    DisplayObject* target = action.child.empty() ? this : getChildByName(action.child);
    if (!target) return;
    MovieClip* clip = target->asMovieClip();
    switch (action.kind) {
    case FrameAction::Kind::Stop:
        if (clip) clip->stop();
        return;
    case FrameAction::Kind::Play:
        if (clip) clip->play();
        return;
    case FrameAction::Kind::GotoAndStop:
        if (clip) clip->gotoFrame(action.frame, false);
        return;
    case FrameAction::Kind::GotoAndPlay:
        if (clip) clip->gotoFrame(action.frame, true);
        return;
    case FrameAction::Kind::Hide: target->setVisible(false); return;
    case FrameAction::Kind::Show: target->setVisible(true); return;
    case FrameAction::Kind::Remove:
        if (target->parent()) target->parent()->removeChild(target);
        return;
    }
}

DisplayObject* MovieClip::layerChild(std::size_t layer) {
    const std::vector<Layer>& layers = timeline_->layers();
    if (layerChildrenVersion_ != childListVersion()) {
        layerChildren_.resize(layers.size());
        for (std::size_t i = 0; i < layers.size(); ++i) layerChildren_[i] = getChildByName(layers[i].child);
        layerChildrenVersion_ = childListVersion();
    }
    return layerChildren_[layer];
}

namespace {

// Sets one keyed number: the tweened value where both keyframes key it and
// the span tweens, else the keyframe's own value when static values apply.
void applyNumber(DisplayObject& child, void (DisplayObject::*set)(double), const std::optional<double>& from,
                 const std::optional<double>* to, double t, bool setStatic) {
    if (!from) return;
    if (to && *to) {
        (child.*set)(*from + (**to - *from) * t);
        return;
    }
    if (setStatic) (child.*set)(*from);
}

}  // namespace

void MovieClip::applyLayers(bool step) {
    if (!timeline_) return;
    const std::vector<Layer>& layers = timeline_->layers();
    for (std::size_t i = 0; i < layers.size(); ++i) {
        DisplayObject* child = layerChild(i);
        const std::vector<Keyframe>& keys = layers[i].keyframes;
        auto after = std::upper_bound(keys.begin(), keys.end(), currentFrame_,
                                      [](int frame, const Keyframe& k) { return frame < k.frame; });
        if (!child || after == keys.begin()) continue;
        const Keyframe& k = *(after - 1);
        const Keyframe* next = after != keys.end() && k.easing != Easing::None ? &*after : nullptr;
        bool setStatic = !step || k.frame == currentFrame_;
        if (!next && !setStatic) continue;
        double t = next ? applyEasing(k.easing, double(currentFrame_ - k.frame) / (next->frame - k.frame)) : 0;
        applyNumber(*child, &DisplayObject::setX, k.x, next ? &next->x : nullptr, t, setStatic);
        applyNumber(*child, &DisplayObject::setY, k.y, next ? &next->y : nullptr, t, setStatic);
        applyNumber(*child, &DisplayObject::setScaleX, k.scaleX, next ? &next->scaleX : nullptr, t, setStatic);
        applyNumber(*child, &DisplayObject::setScaleY, k.scaleY, next ? &next->scaleY : nullptr, t, setStatic);
        applyNumber(*child, &DisplayObject::setRotation, k.rotation, next ? &next->rotation : nullptr, t, setStatic);
        applyNumber(*child, &DisplayObject::setAlpha, k.alpha, next ? &next->alpha : nullptr, t, setStatic);
        if (!setStatic) continue;
        if (k.visible) child->setVisible(*k.visible);
        MovieClip* clip = child->asMovieClip();
        if (k.childFrame && clip) clip->gotoAndStop(*k.childFrame);
    }
}

}  // namespace tnd
