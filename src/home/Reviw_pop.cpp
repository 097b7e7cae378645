/*
 * Steps the popup through open, closing and closed with close_flg, one frame of _in per tick. _set
 * opens it and attaches the handlers; either handler goes through beginClosing before its own
 * action, and _play_loop then runs the remaining frames, parks the popup through _remove and
 * reports true from then on until the next _set.
 */
#include "home/Reviw_pop.h"

#include "core/GameConstants.h"
#include "economy/MyUtil.h"
#include "engine/art/ArtParts.h"
#include "input/MyClickManager.h"
#include "shell/Main.h"
#include "sound/SoundMaster.h"

namespace tnd {

void Reviw_pop::onArtReady() {
    _in = requirePart<MovieClip>(*this, "_in");
    toOk = requirePart<MovieClip>(*this, "_in.toOk");
    toClose = requirePart<MovieClip>(*this, "_in.toClose");
    // Only the buttons take presses; the rest of the popup lets them through.
    setMouseEnabled(false);
    _in->setMouseEnabled(false);
    for (const char* name : {"anim_rev", "shitaji", "anim_close", "naiyou"}) {
        DisplayObject& part = findPart(*_in, name);
        part.setMouseEnabled(false);
        if (auto* container = dynamic_cast<DisplayObjectContainer*>(&part)) container->setMouseChildren(false);
    }
    toOk->setMouseChildren(false);
    toClose->setMouseChildren(false);
    setX(game::parkedX);
    setY(0);
    setVisible(false);
    setMouseChildren(false);
    close_flg = kClosed;
}

void Reviw_pop::_set() {
    Main& main = *Main::getInstance();
    MyClickManager& clicks = *main.myClickManager;
    setX(0);
    setVisible(true);
    _in->gotoAndStop(2);
    close_flg = kOpen;
    showButtons(false);
    clicks.removeEventListener(toOk);
    clicks.removeEventListener(toClose);
    clicks.addEventListener(toOk, [this](PointerEvent&) { _toOk(); });
    clicks.addEventListener(toClose, [this](PointerEvent&) { _toClose(); });
    setMouseChildren(true);
}

bool Reviw_pop::_play_loop() {
    if (close_flg == kClosed) return true;
    if (close_flg == kOpen) {
        // Opening starts at frame 2, so the 15th tick reaches 17 and shows the buttons; the 16th
        // reaches 18, where the art waits for an answer.
        if (_in->currentFrame() < anim_max) _in->nextFrame();
        if (_in->currentFrame() > kButtonsAfter) showButtons(true);
        return false;
    }
    // Closing carries on from the frame the press found: from 18, five ticks reach 23 and the
    // sixth parks the popup and returns true.
    if (_in->currentFrame() < anim_end) {
        _in->nextFrame();
        return false;
    }
    _remove();
    close_flg = kClosed;
    return true;
}

void Reviw_pop::_toOk() {
    if (close_flg != kOpen) return;
    // Leaving kOpen first means a second press is already stopped by the guard above before the
    // review page is asked for.
    beginClosing();
    const Main& main = *Main::getInstance();
    MyUtil::_review(main.platform.browser, main.domain, main.appID);
}

void Reviw_pop::_toClose() {
    if (close_flg != kOpen) return;
    beginClosing();
    Main::getInstance()->soundMaster->playSE("close");
}

void Reviw_pop::beginClosing() {
    setMouseChildren(false);
    showButtons(false);
    MyClickManager& clicks = *Main::getInstance()->myClickManager;
    clicks.removeEventListener(toOk);
    clicks.removeEventListener(toClose);
    close_flg = kClosing;
}

void Reviw_pop::showButtons(bool shown) {
    toOk->setVisible(shown);
    toClose->setVisible(shown);
}

// Does not touch close_flg, so _play_loop sets kClosed itself after calling this.
void Reviw_pop::_remove() {
    if (Main* main = Main::getInstance()) {
        main->myClickManager->removeEventListener(toOk);
        main->myClickManager->removeEventListener(toClose);
    }
    setMouseChildren(false);
    setX(game::parkedX);
    setVisible(false);
}

}  // namespace tnd
