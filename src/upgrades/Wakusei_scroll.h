#pragma once

#include <array>
#include <cstdint>

#include "core/GameConstants.h"
#include "home/ListPanel.h"

namespace tnd {

class KaihouZumi;
class Taptree;
class TextField;

// The planet map of the strengthen screen: a scroll list whose container
// holds the world tree, the planet frames waku1..40, the lines line1..47
// over their under-lines, the bubble of a bought planet and decorations.
// It adds a price tag (`Kingaku`) below every planet and hides the
// background cover while the list stands in the upper half of its travel.
class Wakusei_scroll : public ListPanel {
public:
    static constexpr int32_t line_max = 47;
    static constexpr double kStartDepth = 1.4;  // beyond the top: springs back there

    void onArtReady() override;

    // Builds the tags below their planets (hidden) and sends the list beyond its top.
    void _set();
    void _kingaku_visible_true(int32_t p);
    void _kingaku_visible_false(int32_t p);
    // One tick: the scroll view, then the background cover.
    void play_loop();
    void _delete();

    std::array<MovieClip*, game::planetSlots> waku{};
    std::array<MovieClip*, line_max + 1> line{};
    std::array<DisplayObject*, line_max + 1> undLine{};
    std::array<MovieClip*, game::planetSlots> kingaku{};
    Taptree* tree = nullptr;
    KaihouZumi* kounyu_zumi = nullptr;
    DisplayObject* haikei_cover = nullptr;

private:
    void quiet(const char* prefix, int32_t count);
};

}  // namespace tnd
