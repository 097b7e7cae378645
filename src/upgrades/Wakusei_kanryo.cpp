/*
 * Runs a popup that shows a planet's new multiplier, with a special picture at certain purchase
 * counts. _set fills it and starts the timer, then _play_loop, called each tick, reveals it, plays
 * two sounds and attaches the buttons. close_flg carries the state: 0 open, 1 closing asked for, 2
 * closed, and _play_loop returns true once it is closed.
 */
#include "upgrades/Wakusei_kanryo.h"

#include <vector>

#include "core/GameConstants.h"
#include "economy/Pro.h"
#include "engine/art/ArtParts.h"
#include "engine/display/TextField.h"
#include "engine/render/PictureLibrary.h"
#include "engine/system/Clock.h"
#include "home/Taptree.h"
#include "input/MyClickManager.h"
#include "shell/Main.h"
#include "shell/ShareHooks.h"
#include "sound/SoundMaster.h"

namespace tnd {

namespace {

// Position of n in a progress table (from slot 2), or 0.
int32_t stageOf(const std::vector<int32_t>& table, int32_t n) {
    // A hit is at least 2, so the 0 for a missing number cannot be mistaken for one.
    for (size_t i = 2; i < table.size(); ++i)
        if (table[i] == n) return static_cast<int32_t>(i);
    return 0;
}

}  // namespace

void Wakusei_kanryo::onArtReady() {
    _in = requirePart<MovieClip>(*this, "_in");
    tap_tree = requirePart<Taptree>(*_in, "houseki_ki.tap_tree");
    lv_up_shurui = requirePart<MovieClip>(*_in, "lv_up_shurui");
    bairitsu = requirePart<TextField>(*_in, "joushou.bairitsu");
    chara_get = &findPart(*_in, "chara_get");
    normal = &findPart(*_in, "normal");
    character = requirePart<MovieClip>(*_in, "character");
    toOk = requirePart<MovieClip>(*_in, "toOk");
    toTweet = requirePart<MovieClip>(*_in, "toTweet");
    tap_tree->_center->setVisible(false);
    setVisible(false);
    setX(game::parkedX);
    _in->gotoAndStop(2);
    close_flg = 2;
    _in->setMouseEnabled(false);
    toOk->setMouseChildren(false);
    toTweet->setMouseChildren(false);
}

// The order of the tests is the priority: type 9 wins outright, and a count found in both
// heri_action and ike_action gets the first one's picture. Table slot 2 gives inner frame 1, slot
// 3 gives frame 2.
Wakusei_kanryo::Picture Wakusei_kanryo::progressPicture(int32_t type, int32_t bought) {
    if (type == 9) return {4, 0};
    const Pro& pro = *Main::getInstance()->pro;
    if (int32_t at = stageOf(pro.heri_action, bought)) return {2, at - 1};
    if (int32_t at = stageOf(pro.ike_action, bought)) return {3, at - 1};
    if (stageOf(pro.chara_shutugen, bought)) return {1, 0};
    return {0, 0};
}

void Wakusei_kanryo::showPicture(int32_t bought) {
    const Picture pic = progressPicture(myType, bought);
    const bool special = pic.character != 0;
    chara_get->setVisible(special);
    character->setVisible(special);
    normal->setVisible(!special);
    if (!special) return;
    character->gotoAndStop(pic.character);
    // The inner clip is fetched after character has moved to the frame that uses it.
    if (pic.character == 2) requirePart<MovieClip>(*character, "_in1")->gotoAndStop(pic.inner);
    if (pic.character == 3) requirePart<MovieClip>(*character, "_in2")->gotoAndStop(pic.inner);
}

void Wakusei_kanryo::_set(int32_t type, int32_t ordinal, int32_t bought) {
    Main& main = *Main::getInstance();
    myType = type;
    myOrdinal = ordinal;
    setX(0);
    _in->gotoAndStop(2);
    lv_up_shurui->gotoAndStop(type);
    bairitsu->setText(main.pro->_joushou_bairitsu(type, ordinal));
    close_flg = 0;
    sound_flg = 0;
    buttons = false;
    showPicture(bought);
    // Visibility is not touched here: _play_loop shows the popup once kHiddenMs have passed since
    // this moment.
    openTime = main.platform.clock.monotonicMs();
}

bool Wakusei_kanryo::_play_loop() {
    if (close_flg == 2) return true;
    Main& main = *Main::getInstance();
    // Closing is done here rather than in the press handler, so the listeners are removed on a
    // later tick and not from inside their own call.
    if (close_flg == 1) {
        _in->gotoAndStop(anim_end);
        detachButtons();
        setX(game::parkedX);
        setVisible(false);
        main.ads().stopRectangle450();
        close_flg = 2;
        return true;
    }
    if (main.platform.clock.monotonicMs() - openTime < kHiddenMs) return false;
    setVisible(true);
    // Stops one frame short of anim_end, which is used only when the popup closes.
    if (_in->currentFrame() + 1 < anim_end) _in->nextFrame();
    const int frame = _in->currentFrame();
    // The else keeps the two sounds in order and in separate ticks, even if the frame is already
    // past both marks.
    if (sound_flg == 0 && frame > kekka_from) {
        sound_flg = 1;
        main.soundMaster->playSE("kekka");
    } else if (sound_flg == 1 && frame > kira_from) {
        sound_flg = 2;
        main.soundMaster->playSE("kira");
    }
    // Waits for the second sound, so the popup cannot be dismissed before both have been started.
    if (sound_flg == 2 && !buttons && frame > button_from) {
        buttons = true;
        main.myClickManager->addEventListener(toOk, [this](PointerEvent& e) { toOkPressed(e); });
        main.myClickManager->addEventListener(toTweet, [this](PointerEvent& e) { toTweetPressed(e); });
    }
    return false;
}

void Wakusei_kanryo::toOkPressed(PointerEvent&) {
    // Ignores further presses once closing has been asked for.
    if (close_flg != 0) return;
    Main::getInstance()->soundMaster->playSE("ok");
    close_flg = 1;
}

void Wakusei_kanryo::toTweetPressed(PointerEvent&) {
    Main& main = *Main::getInstance();
    // The news of this popup's own planet, whatever another popup described since.
    main.pro->shosai_mes(myType, myOrdinal);
    // Built after shosai_mes, which sets the planet the text is about. The popup stays open
    // afterwards.
    main.share()._send_for_image(main.pro->_tweet_text_hatten(), main.platform.pictures.get("TwitterBitmap"));
}

void Wakusei_kanryo::detachButtons() {
    // Lets both the closing tick and _delete call this; the second call finds nothing attached.
    if (!buttons) return;
    buttons = false;
    MyClickManager& clicks = *Main::getInstance()->myClickManager;
    clicks.removeEventListener(toOk);
    clicks.removeEventListener(toTweet);
}

void Wakusei_kanryo::_delete() {
    if (Main::getInstance()) detachButtons();
    tap_tree->_delete();
}

}  // namespace tnd
