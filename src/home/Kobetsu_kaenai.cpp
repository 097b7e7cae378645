/*
 * Shows a notice with a single OK button, moved by one `_play_loop` call per tick. `_set` opens
 * it, `_toOK` only switches the state to closing, and `_play_loop` parks it when the last frame
 * has been shown. There is no waiting state: it stays in kOpening, resting on frame 18, until OK.
 */
#include "home/Kobetsu_kaenai.h"

#include <algorithm>

#include "core/GameConstants.h"
#include "engine/art/ArtParts.h"
#include "engine/display/MovieClip.h"
#include "home/GameScene.h"
#include "input/MyClickManager.h"
#include "shell/Main.h"
#include "shell/SceneController.h"
#include "sound/SoundMaster.h"

namespace tnd {

void Kobetsu_kaenai::onArtReady() {
    _in = requirePart<MovieClip>(*this, "_in");
    bairitsu = requirePart<MovieClip>(*_in, "jouken.bairitsu");
    toOK = requirePart<MovieClip>(*this, "toOK");
    _in->gotoAndStop(anim_start);
    _in->setMouseEnabled(false);
    _in->setMouseChildren(false);
    findPart(*this, "dummy").setMouseEnabled(false);
    setX(game::parkedX);
    setVisible(false);
    toOK->setVisible(false);
}

void Kobetsu_kaenai::_set(int32_t patan) {
    Main& main = *Main::getInstance();
    if (!scene_) scene_ = dynamic_cast<GameScene*>(main.sceneController->getParentScene(this));
    // Item 4 shows frame 3; the clamp keeps item 1 or a number too high on an existing frame.
    bairitsu->gotoAndStop(std::clamp(patan - 1, 1, bairitsu->totalFrames()));
    toOK->setVisible(false);
    MyClickManager& clicks = *main.myClickManager;
    clicks.removeEventListener(toOK);
    clicks.addEventListener(toOK, [this](PointerEvent&) { _toOK(); });
    setMouseChildren(true);
    _in->gotoAndStop(anim_start);
    setX(0);
    setVisible(true);
    state_ = kOpening;
}

void Kobetsu_kaenai::_play_loop() {
    if (state_ == kOpening) {
        if (_in->currentFrame() < anim_max) _in->nextFrame();
        // The eighth tick reaches frame 10 and brings OK.
        if (_in->currentFrame() > okAfter) toOK->setVisible(true);
        return;
    }
    if (state_ != kClosing) return;
    if (_in->currentFrame() < anim_end) {
        _in->nextFrame();
        return;
    }
    park();
    Main::getInstance()->ads().stopRectangle450();
    if (scene_) scene_->bokashi_flg = 2;
}

void Kobetsu_kaenai::_toOK() {
    // The visibility test refuses a call before OK has appeared.
    if (state_ != kOpening || !toOK->visible()) return;
    Main::getInstance()->soundMaster->playSE("ok");
    toOK->setVisible(false);
    setMouseChildren(false);
    // An early OK skips the rest of the opening, so the closing starts at 19.
    if (_in->currentFrame() < anim_max) _in->gotoAndStop(anim_max);
    state_ = kClosing;
}

void Kobetsu_kaenai::park() {
    state_ = kClosed;
    _in->gotoAndStop(anim_start);
    if (Main* main = Main::getInstance()) main->myClickManager->removeEventListener(toOK);
    setX(game::parkedX);
    setVisible(false);
}

// Parks at once, without the ad stop and blur fade of a normal closing.
void Kobetsu_kaenai::_delete() { park(); }

}  // namespace tnd
