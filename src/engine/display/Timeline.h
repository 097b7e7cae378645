#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tnd {

// How keyed numbers move from one keyframe to the next. None holds the value
// until the next keyframe; the eased ones are quadratic.
enum class Easing { None, Linear, EaseIn, EaseOut, EaseInOut };

// Progress 0..1 through a tween mapped by the easing (None gives 0).
double applyEasing(Easing easing, double t);

// The properties one keyframe sets on its layer's child, from its frame on.
// Unset properties are left as they are (code may own them).
struct Keyframe {
    int frame = 1;
    std::optional<double> x, y, scaleX, scaleY, rotation, alpha;
    std::optional<bool> visible;
    // The frame the child clip is sent to (and stopped at).
    std::optional<int> childFrame;
    // How the numbers keyed here and in the next keyframe move between them.
    Easing easing = Easing::None;
};

// One layer: the named child of the clip it drives, and its keyframes
// (kept sorted by frame; one keyframe per frame).
struct Layer {
    std::string child;
    std::vector<Keyframe> keyframes;
};

// A frame action of the art itself, run when its frame is entered. `child`
// names the child of the clip it acts on; empty means the clip itself. Stop,
// Play and the gotos act on a child only when it is a clip; Hide and Show set
// visible to false and true; Remove takes the node off its parent.
struct FrameAction {
    enum class Kind { Stop, Play, GotoAndStop, GotoAndPlay, Hide, Show, Remove };
    Kind kind = Kind::Stop;
    int frame = 1;        // for the gotos (a child clip clamps it to its own frames)
    std::string child;
};

// The frames of a clip: frame count, layers, frame actions and labels, with
// frames numbered from 1. Built once (by the art library or by code), then
// shared read-only by every clip of the symbol. The builder calls return
// false and change nothing when given a frame outside 1..totalFrames, so that
// a loader can report the data error with its file and line.
class Timeline {
public:
    // Fewer than 1 frame counts as 1.
    explicit Timeline(int totalFrames);

    int totalFrames() const { return totalFrames_; }
    const std::vector<Layer>& layers() const { return layers_; }

    // Returns the new layer's index.
    int addLayer(std::string childName);
    // Replaces a keyframe of the same frame. False for a bad layer or frame.
    bool addKeyframe(int layer, const Keyframe& keyframe);
    // Actions of one frame run in the order added.
    // Also false for a goto of the clip itself to a frame outside it, or of a
    // child to a frame below 1.
    bool addAction(int frame, const FrameAction& action);
    // A later label of the same name replaces the earlier one.
    bool addLabel(std::string name, int frame);

    // Empty for a frame outside the clip.
    const std::vector<FrameAction>& actions(int frame) const;
    // 0 when there is no such label.
    int frameOfLabel(std::string_view name) const;
    // The label of this frame or the nearest labelled frame before it; empty when none.
    std::string_view labelAt(int frame) const;

private:
    struct Label {
        std::string name;
        int frame;
    };

    bool validFrame(int frame) const { return frame >= 1 && frame <= totalFrames_; }

    int totalFrames_;
    std::vector<Layer> layers_;
    std::vector<std::vector<FrameAction>> actions_;  // slot 0 unused
    std::vector<Label> labels_;
};

}  // namespace tnd
