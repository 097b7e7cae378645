#include "engine/display/Stage.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace tnd {

Stage::Stage(double width, double height) : width_(width), height_(height), visibleArea_{0, 0, width, height} {}

void Stage::setStageSize(double width, double height) {
    if (visibleArea_ == Rect{0, 0, width_, height_}) visibleArea_ = {0, 0, width, height};
    width_ = width;
    height_ = height;
}

void Stage::setFrameRate(double fps) { frameRate_ = std::isfinite(fps) && fps > 0 ? fps : 0; }

void Stage::collectTicking(DisplayObject& node) {
    if (MovieClip* clip = node.asMovieClip()) tickClips_.push_back(clip);
    if (node.hasTickHook()) tickHooks_.push_back(&node);
    if (node.kind() != Kind::Container) return;
    for (const auto& child : static_cast<const DisplayObjectContainer&>(node).children()) collectTicking(*child);
}

void Stage::tick() {
    assert(!ticking_ && "Stage::tick called from inside a tick");
    if (ticking_) return;
    // A listener or hook that throws must not leave the stage ticking for ever.
    struct Guard {
        Stage& stage;
        ~Guard() {
            stage.advancingClips_ = false;
            stage.ticking_ = false;
            holdRemovedNodes(false);
        }
    } guard{*this};
    holdRemovedNodes(true);
    ticking_ = true;
    ++tickCount_;
    // The ticking nodes are found again only when a child list or a tick
    // hook changed somewhere: most ticks change neither.
    if (treeVersion() != collectedVersion_) {
        tickClips_.clear();
        tickHooks_.clear();
        for (const auto& child : children()) collectTicking(*child);
        collectedVersion_ = treeVersion();
    }
    // Nodes removed during the tick live until it ends; a removed one is
    // skipped, and while nothing changed every node found is on the stage.
    auto onStage = [this](const DisplayObject& node) {
        return treeVersion() == collectedVersion_ || node.stage() == this;
    };
    advancingClips_ = true;
    for (MovieClip* clip : tickClips_)
        if (onStage(*clip)) clip->tickFrame(tickCount_);
    advancingClips_ = false;
    Event enterFrame(Event::ENTER_FRAME);
    dispatchEvent(enterFrame);
    for (DisplayObject* node : tickHooks_)
        if (onStage(*node)) node->runTickHook();
}

DisplayObject* Stage::hitTarget(double stageX, double stageY) {
    bool contentHit = false;
    DisplayObject* target = findTarget({stageX, stageY}, contentHit);
    return target ? target : this;
}

std::optional<Point> Stage::touchPoint(const DisplayObject& node) {
    if (node.stage() != this) return std::nullopt;
    auto within = [](const DisplayObject* inner, const DisplayObject& outer) {
        for (const DisplayObject* n = inner; n; n = n->parent())
            if (n == &outer) return true;
        return false;
    };
    // Only the visible part counts: a clip with children parked off the
    // screen (x -3000) is pressed where the player can see it.
    const Rect b = node.getBounds(this).intersected(visibleArea());
    if (b.isEmpty()) return std::nullopt;
    for (int n = 1; n <= 9; ++n) {
        for (int i = 0; i < n * n; ++i) {
            const Point p{b.x + b.width * (i % n + 0.5) / n, b.y + b.height * (i / n + 0.5) / n};
            DisplayObject* target = hitTarget(p.x, p.y);
            if (within(target, node)) return p;
            // A picture or shape passes its press to the container it is drawn
            // in: it counts where it lies under the point and the press goes
            // through that container.
            const bool passedUp = !node.isInteractive() && node.parent() && target != this && within(target, *node.parent());
            if (passedUp && node.hitTestPoint(p.x, p.y)) return p;
        }
    }
    return std::nullopt;
}

Stage::Tracked Stage::track(DisplayObject* node) {
    if (!node) return {};
    return {node, node->weak_from_this()};
}

Stage::Held Stage::hold(const Tracked& tracked) {
    if (tracked.node == this) return {this, weak_from_this().lock()};
    std::shared_ptr<DisplayObject> keep = tracked.weak.lock();
    if (!keep) return {};
    return {tracked.node, std::move(keep)};
}

Stage::Held Stage::hold(DisplayObject* node) {
    if (!node) return {};
    return {node, node->weak_from_this().lock()};
}

void Stage::send(DisplayObject& target, const char* type, int id, DisplayObject* related) {
    const PointerState& s = pointers_[id];
    Point local = target.globalToLocal(s.position);
    PointerEvent event(type, id, s.position.x, s.position.y, local.x, local.y, s.pressed, related);
    target.dispatchEvent(event);
}

void Stage::updateOver(int id, DisplayObject* target) {
    std::vector<Tracked>& chain = pointers_[id].overChain;
    Held old = chain.empty() ? Held{} : hold(chain.front());
    if (target ? old.node == target : chain.empty()) return;
    // Both chains are fixed (and held) before any listener runs; nodes of the
    // old chain that no longer exist are left out.
    std::vector<Held> before, after;
    for (const Tracked& t : chain)
        if (Held h = hold(t); h.node) before.push_back(std::move(h));
    for (DisplayObject* n = target; n; n = n->parent()) after.push_back(hold(n));
    chain.clear();
    for (const Held& h : after) chain.push_back(track(h.node));

    auto in = [](const std::vector<Held>& list, DisplayObject* node) {
        return std::any_of(list.begin(), list.end(), [node](const Held& h) { return h.node == node; });
    };
    if (old.node) send(*old.node, PointerEvent::OUT, id, target);
    for (const Held& h : before)
        if (!in(after, h.node)) send(*h.node, PointerEvent::ROLL_OUT, id, target);
    for (auto it = after.rbegin(); it != after.rend(); ++it)
        if (!in(before, it->node)) send(*it->node, PointerEvent::ROLL_OVER, id, old.node);
    if (target) send(*target, PointerEvent::OVER, id, old.node);
}

void Stage::pointerDown(int id, double stageX, double stageY) {
    pointers_[id].position = {stageX, stageY};
    Held target = hold(hitTarget(stageX, stageY));
    updateOver(id, target.node);
    PointerState& s = pointers_[id];
    s.pressed = true;
    s.downOn = track(target.node);
    send(*target.node, PointerEvent::DOWN, id, nullptr);
}

void Stage::pointerMove(int id, double stageX, double stageY) {
    pointers_[id].position = {stageX, stageY};
    Held target = hold(hitTarget(stageX, stageY));
    updateOver(id, target.node);
    send(*target.node, PointerEvent::MOVE, id, nullptr);
}

void Stage::pointerUp(int id, double stageX, double stageY) {
    pointers_[id].position = {stageX, stageY};
    Held target = hold(hitTarget(stageX, stageY));
    updateOver(id, target.node);
    Held downOn = release(id);
    send(*target.node, PointerEvent::UP, id, nullptr);
    if (downOn.node && downOn.node != target.node) send(*downOn.node, PointerEvent::RELEASE_OUTSIDE, id, nullptr);
}

void Stage::pointerLeave(int id) {
    if (!pointers_.contains(id)) return;
    updateOver(id, nullptr);
    Held downOn = release(id);
    if (downOn.node) send(*downOn.node, PointerEvent::RELEASE_OUTSIDE, id, nullptr);
    send(*this, PointerEvent::LEAVE_STAGE, id, nullptr);
    pointers_.erase(id);
}

Stage::Held Stage::release(int id) {
    PointerState& s = pointers_[id];
    Held downOn = s.pressed ? hold(s.downOn) : Held{};
    s.pressed = false;
    s.downOn = {};
    return downOn;
}

Point Stage::pointerPosition(int id) const {
    auto it = pointers_.find(id);
    return it == pointers_.end() ? Point{} : it->second.position;
}

bool Stage::pointerPressed(int id) const {
    auto it = pointers_.find(id);
    return it != pointers_.end() && it->second.pressed;
}

}  // namespace tnd
