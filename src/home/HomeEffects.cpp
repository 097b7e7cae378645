/*
 * Forwards the scene's effect hooks to three popups held by reference, which must therefore
 * outlive this object.
 */
#include "home/HomeEffects.h"

#include "home/Pop_buy.h"
#include "home/Reviw_pop.h"
#include "home/Zukan_pop.h"

namespace tnd {

void HomeEffects::bookSet(int32_t no) { zukan_._set(no); }

void HomeEffects::bookZukanSet(int32_t no) { zukan_._zukan_set(no); }

void HomeEffects::bookShow() { zukan_.show(); }

bool HomeEffects::bookPlayLoop() { return zukan_._play_loop(); }

void HomeEffects::rankUpSet(int32_t no) { buy_._set_rankUp(no); }

// Waits for nothing: the popup is shown and true returned in the same call.
bool HomeEffects::rankUpRelease() {
    buy_.animFlg = 0;
    buy_.setVisible(true);
    return true;
}

void HomeEffects::rankUpPlayLoop() { buy_.play_loop(); }

void HomeEffects::reviewSet() { review_._set(); }

bool HomeEffects::reviewPlayLoop() { return review_._play_loop(); }

// Clears the reward video's side through the base class, then the popups.
void HomeEffects::_delete() {
    VideoEffects::_delete();
    buy_._delete();
    zukan_._delete();
    review_._delete();
}

}  // namespace tnd
