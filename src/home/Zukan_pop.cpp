#include "home/Zukan_pop.h"

#include "core/GameConstants.h"
#include "engine/art/ArtParts.h"
#include "input/MyClickManager.h"
#include "shell/Main.h"
#include "sound/SoundMaster.h"

namespace tnd {

void Zukan_pop::onArtReady() {
    newGetHouseki = requirePart<MovieClip>(*this, "newGetHouseki");
    newKurukuru = requirePart<MovieClip>(*newGetHouseki, "kurukuru");
    newHouseki = requirePart<MovieClip>(*newGetHouseki, "houseki");
    _in = requirePart<MovieClip>(*this, "_in");
    inKurukuru = requirePart<MovieClip>(*_in, "kurukuru");
    inHouseki = requirePart<MovieClip>(*_in, "houseki");
    setsumei = requirePart<MovieClip>(*this, "setsumei");
    toOk = requirePart<MovieClip>(*setsumei, "toOk");
    gotoAndStop(1);
    // Only the OK of a book page ever takes presses.
    for (MovieClip* part : {newGetHouseki, _in, setsumei}) part->setMouseEnabled(false);
    newGetHouseki->setMouseChildren(false);
    _in->setMouseChildren(false);
    setMouseEnabled(false);
    setMouseChildren(false);
    zukan_flg = 1;
    close_flg = 1;
    park();
}

void Zukan_pop::park() {
    setX(game::parkedX);
    setY(0);
    setVisible(false);
}

void Zukan_pop::_set(int32_t jewel) {
    gotoAndStop(1);
    newGetHouseki->gotoAndStop(2);
    newHouseki->gotoAndStop(jewel);
    // The light stopped at the end of an earlier discovery turns again.
    newKurukuru->play();
    setX(0);
    setVisible(true);
    zukan_flg = 0;
    close_flg = 0;
    no = jewel;
}

void Zukan_pop::_zukan_set(int32_t jewel) {
    MyClickManager& clicks = *Main::getInstance()->myClickManager;
    gotoAndStop(2);
    inHouseki->gotoAndStop(jewel);
    inHouseki->setRotation(startAngle);
    setsumei->gotoAndStop(jewel);
    // The light that the last OK stopped turns again.
    inKurukuru->play();
    clicks.removeEventListener(toOk);
    clicks.addEventListener(toOk, [this](PointerEvent&) { _toOk(); });
    setX(0);
    zukan_flg = 1;
    close_flg = 0;
    no = jewel;
    setMouseChildren(true);
}

void Zukan_pop::show() { setVisible(true); }

bool Zukan_pop::_play_loop() {
    if (close_flg != 0) return true;
    if (zukan_flg == 1) {
        inHouseki->setRotation(inHouseki->rotation() + turnPerTick);
        return false;
    }
    if (newGetHouseki->currentFrame() < _anim_max_effect1) {
        newGetHouseki->nextFrame();
        return false;
    }
    // The discovery is over: the book page of the same jewel, its light
    // going on from the frame after the discovery's (the first after the last).
    const int32_t light = newKurukuru->currentFrame();
    newKurukuru->stop();
    _zukan_set(no);
    inKurukuru->gotoAndPlay(light >= inKurukuru->totalFrames() ? 1 : light + 1);
    return false;
}

void Zukan_pop::_toOk() {
    if (close_flg != 0 || zukan_flg != 1) return;
    Main& main = *Main::getInstance();
    main.soundMaster->playSE("ok");
    setVisible(false);
    gotoAndStop(2);
    inKurukuru->stop();
    main.myClickManager->removeEventListener(toOk);
    gotoAndStop(1);
    setMouseChildren(false);
    close_flg = 1;
    park();
}

void Zukan_pop::_delete() {
    if (Main* main = Main::getInstance()) main->myClickManager->removeEventListener(toOk);
}

}  // namespace tnd
