#pragma once

#include <cstdint>

#include "engine/art/ArtClip.h"

namespace tnd {

class PointerEvent;

// The bottom button bar of the three main screens: home (key 1), strengthen
// (3) and options (4), plus the house-advertisement button. A scene button
// saves the current scene and moves to its scene; on the game scene the
// home button switches to the jewel tab instead and saves nothing, and the
// strengthen button only starts the game scene's leaving zoom, which changes
// the scene when it ends. The current scene's button shows frame 2.
class Btn_pop : public ArtClip {
public:
    void onArtReady() override;

    // Registers the buttons for the scene (1 game, 3 strengthen, 4 options).
    void _set(int32_t myScene);
    void _remove();
    void _delete();
    void _play_loop() {}

    int32_t now_snece = 0;
    DisplayObjectContainer* btn_all = nullptr;
    MovieClip* toHome = nullptr;
    MovieClip* toZentai = nullptr;
    MovieClip* toSettei = nullptr;
    DisplayObject* jisha_btn = nullptr;
    MovieClip* kyoukaisen = nullptr;
    DisplayObject* under_bar = nullptr;

private:
    void _gamen_move(PointerEvent& event);
    void _jisha_btn();
};

}  // namespace tnd
