/*
 * Shows an amount of money in a popup and reports through _play_loop when it is out of the way.
 * close_flg carries the state: _set opens it with 0, the OK button sets 1, and the tick that finds
 * the closing frames finished parks the popup and sets 2.
 */
#include "home/Houchi_pop.h"

#include <string>
#include <vector>

#include "core/GameConstants.h"
#include "economy/KUtil.h"
#include "engine/art/ArtParts.h"
#include "engine/display/TextField.h"
#include "input/MyClickManager.h"
#include "shell/Main.h"
#include "sound/SoundMaster.h"

namespace tnd {

namespace {


}  // namespace

void Houchi_pop::onArtReady() {
    _in = requirePart<MovieClip>(*this, "_in");
    kingaku = requirePart<DisplayObjectContainer>(*this, "_in.kingaku");
    point_text = requirePart<TextField>(*this, "_in.kingaku.point_text");
    point_text_tani = requirePart<TextField>(*this, "_in.kingaku.point_text_tani");
    toOK = requirePart<MovieClip>(*this, "_in.toOK");
    dummy = &findPart(*this, "dummy");
    setX(game::parkedX);
    setY(0);
    setVisible(false);
    setMouseChildren(false);
    close_flg = 2;
}

void Houchi_pop::_set(double money) {
    // With nothing to show the popup stays parked, and _play_loop goes on returning true.
    if (money == 0) return;
    const std::vector<std::string> shown = KUtil::numberFormat(money);
    // Entries 1 and 2 are read unchecked, so numberFormat has to return at least three.
    point_text->setText(shown[1]);
    point_text_tani->setText(shown[2]);
    _in->gotoAndStop(2);
    setX(0);
    setVisible(true);
    close_flg = 0;
    button_flg = 0;
    sound_flg = 0;
    setMouseChildren(true);
}

bool Houchi_pop::_play_loop() {
    if (close_flg == 2) return true;
    if (close_flg == 1) {
        if (_in->currentFrame() < anim_end) {
            _in->nextFrame();
            return false;
        }
        _remove();
        close_flg = 2;
        return true;
    }
    if (_in->currentFrame() < anim_max) _in->nextFrame();
    Main& main = *Main::getInstance();
    // The button listens only once the opening has reached okFrom; button_flg makes this happen
    // once per opening.
    if (button_flg == 0 && _in->currentFrame() >= okFrom) {
        button_flg = 1;
        MyClickManager& clicks = *main.myClickManager;
        clicks.removeEventListener(toOK);
        clicks.addEventListener(toOK, [this](PointerEvent&) { _close(); });
    }
    if (sound_flg == 0 && _in->currentFrame() > 2) {
        sound_flg = 1;
        main.soundMaster->playSE("houchipop");
    }
    return false;
}

void Houchi_pop::_close() {
    Main::getInstance()->soundMaster->playSE("ok");
    close_flg = 1;
    // Stops further presses on OK while the closing frames run.
    setMouseChildren(false);
}

void Houchi_pop::_remove() {
    if (Main* main = Main::getInstance()) main->myClickManager->removeEventListener(toOK);
    setX(game::parkedX);
    setVisible(false);
}

}  // namespace tnd
