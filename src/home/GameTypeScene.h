#pragma once

#include <cstdint>

#include "shell/IFScene.h"

namespace tnd {

class Btn_pop;
class Subscription;

// A scene the player plays in: the game scene, the strengthen scene and the
// options scene. Their shared bars call back into whichever of them is
// current: the bottom bar to save before leaving (gamen_idou_shori) and, on
// the game scene, to switch to the jewel tab; the header to open and close
// its help. Scene numbers: 1 game, 3 strengthen, 4 options.
class GameTypeScene : public IFScene {
public:
    // The full save before leaving (get_stat: the bottom button's key, 0 for a suspend).
    virtual void gamen_idou_shori(int32_t get_stat = 0) = 0;
    virtual void tab_seisan() {}
    virtual void help_open() {}
    virtual void help_close() {}
    // True while an overlay effect or popup runs: the bottom bar waits.
    virtual bool overlayBusy() const { return false; }

protected:
    // Leaving the display: the scene's tick ends, its buttons let go, the
    // banners stop and the bottom bar lets go of its buttons.
    void leaveDisplay(Subscription& tick, Btn_pop& bottomBar);
};

}  // namespace tnd
