#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/display/Sprite.h"
#include "engine/display/Timeline.h"

namespace tnd {

// A container that plays a timeline: frames from 1, playing or stopped. Game
// classes bound to art symbols derive from it.
//
// Entering a frame (by playing on, a goto, nextFrame/prevFrame or wrapping
// after the last frame) does, in order:
// 1. the layers set the properties their keyframes key on their children
//    (only those: what code set on other properties stays). On a step to the
//    next frame a layer sets nothing inside a span that does not tween, so
//    code may move a child between keyframes; on a jump every layer sets the
//    values of the new frame;
// 2. the art's frame actions run, all of them in the order written (a goto
//    among them included: the actions after it still run), then the code
//    script (addFrameScript), unless an action sent the clip to another
//    frame. A script that sends the clip elsewhere ends that frame's entry. A goto to the current frame
// only changes playing/stopped. Gotos that keep bouncing between frames are
// cut after 64 nested entries: the clip stops where it is.
//
// A new clip (or one given a new timeline) sits on frame 1 with its keys
// applied but its frame-1 actions and script not yet run: they run on the
// first stage tick it is on the stage (that tick does not advance it), or
// earlier when code sends it to a frame. A playing clip advances one frame
// per tick (a goto or play() from a script during the stage's clip phase
// counts as this tick's move) and wraps after its last frame; a clip of one frame never re-enters
// it. A clip without a timeline has one frame. nextFrame counts as a step;
// prevFrame, the gotos and the wrap to frame 1 as jumps. Layers find their
// children by name whenever the clip's child list has changed.
class MovieClip : public Sprite {
public:
    MovieClip() = default;
    explicit MovieClip(std::shared_ptr<const Timeline> timeline);

    // Goes to frame 1 (see above), playing. Children the layers name must be
    // added before.
    void setTimeline(std::shared_ptr<const Timeline> timeline);
    const std::shared_ptr<const Timeline>& timeline() const { return timeline_; }

    int currentFrame() const { return currentFrame_; }
    int totalFrames() const;
    bool isPlaying() const { return playing_; }
    // The label of the current frame or the nearest one before; empty when none.
    std::string_view currentLabel() const;

    void play();
    void stop() { playing_ = false; }
    // Frames outside 1..totalFrames are clamped to it.
    void gotoAndStop(int frame);
    void gotoAndPlay(int frame);
    // False (and nothing happens) when there is no such label.
    bool gotoAndStop(std::string_view label);
    bool gotoAndPlay(std::string_view label);
    // One frame on or back, then stopped; at the last (first) frame it only stops.
    void nextFrame();
    void prevFrame();

    // The code script of a frame, run when the frame is entered, after the
    // art's actions. One per frame: a new one replaces the old; an empty
    // function removes it. Frames outside the clip are ignored.
    void addFrameScript(int frame, std::function<void()> script);

    // Holds the clip's current children for the clip's whole life, so that a
    // part code keeps a pointer to survives a frame action that takes it off
    // the display (`remove`, a child's `remove_self`). The art library calls
    // it once the symbol's layers are built.
    void keepParts() { parts_ = children(); }

    // One tick of the stage: runs a pending frame entry, or advances a
    // playing clip once. Called by Stage::tick; a second call within the same
    // tick number does nothing.
    void tickFrame(std::uint64_t tick);

    MovieClip* asMovieClip() override { return this; }

private:
    // How a frame is entered: the next frame while playing (or nextFrame),
    // any other move, or the pending first entry (keys already applied).
    enum class Entry { Step, Jump, Pending };

    void gotoFrame(int frame, bool play);
    bool gotoLabel(std::string_view label, bool play);
    // Inside the stage's clip phase: this tick's move is used up.
    void holdForThisTick();
    void enterFrame(int frame, Entry how);
    void applyLayers(bool step);
    void runActions(int frame);
    void runAction(const FrameAction& action);
    DisplayObject* layerChild(std::size_t layer);

    std::shared_ptr<const Timeline> timeline_;
    int currentFrame_ = 1;
    bool playing_ = true;
    bool entryPending_ = true;
    int entryDepth_ = 0;
    std::uint64_t entrySerial_ = 0;  // counts entries, to see that a frame was left
    std::uint64_t lastTick_ = 0;
    // By frame, slot 0 unused. Shared so that a running script can replace
    // itself without being destroyed while it runs.
    std::vector<std::shared_ptr<const std::function<void()>>> scripts_;
    std::vector<DisplayObject*> layerChildren_;       // resolved at layerChildrenVersion_
    std::vector<std::shared_ptr<DisplayObject>> parts_;  // see keepParts
    std::uint64_t layerChildrenVersion_ = UINT64_MAX;
};

}  // namespace tnd
