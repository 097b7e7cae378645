#pragma once

#include <memory>

#include "engine/art/ArtClip.h"

namespace tnd {

class MyScroll;

// A list panel of the game screen's lower half: a scroll container
// `_container` clipped by the mask `_masker`, which slides between y 0
// (shown) and y 750 (parked below the screen, then hidden) when the tabs
// change. The jewel list (Scroll_pop) and the item list are list panels.
// On tall screens the mask moves down by a quarter of the extra height and
// grows by half of it.
class ListPanel : public ArtClip {
public:
    static constexpr double set_posY = 750;  // parked
    static constexpr double shownY = 0;

    ListPanel();
    ~ListPanel() override;

    void onArtReady() override;

    // (Re)creates the scroll view over the container, back at its start y, started.
    void scroll_init();
    // One tick of the scroll view.
    void play_loop();
    // One tick of the slide: true when arrived (moveDown hides the panel on arrival).
    bool moveUp();
    bool moveDown();
    void _delete();

    MyScroll* scroll() const { return scroll_.get(); }
    DisplayObjectContainer* _container = nullptr;
    DisplayObject* _masker = nullptr;

private:
    double containerStartY_ = 0;
    std::unique_ptr<MyScroll> scroll_;
};

// The jewel list: its container holds the panels bar1..bar18.
class Scroll_pop : public ListPanel {};

}  // namespace tnd
