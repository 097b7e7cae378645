/*
 * Runs a popup that its owner steps by hand: one of three set-ups opens a form through open(),
 * then _play_loop is called once a tick until it tells how the popup closed. Button presses only
 * set flags, and the next step acts on them. After an accepted offer, watch_video asks for the
 * video. The amount stays in `money` from the offer to the result, until present_money takes it.
 * The flags keep their values after closing, until the next open().
 */
#include "reward/DougaPop.h"

#include <string>
#include <vector>

#include "core/GameConstants.h"
#include "economy/KUtil.h"
#include "engine/art/ArtParts.h"
#include "engine/display/TextField.h"
#include "input/MyClickManager.h"
#include "reward/VideoRewards.h"
#include "shell/Main.h"
#include "sound/SoundMaster.h"

namespace tnd {

namespace {

// Frames of the popup and of its inner parts.
constexpr int kFormsFrame = 1;
constexpr int kResultFrame = 2;
constexpr int kWatchLook = 1;
constexpr int kOkLook = 2;
constexpr int kOfferLook = 1;
constexpr int kNoVideoLook = 2;
constexpr int kResultLook = 3;
constexpr int kOfferTitle = 1;
constexpr int kResultTitle = 2;
// Where a form's buttons stand: two side by side, or one in the middle.
constexpr double kLeftX = -120;
constexpr double kRightX = 120;

MyClickManager& clicks() { return *Main::getInstance()->myClickManager; }
void playSE(const char* id) { Main::getInstance()->soundMaster->playSE(id); }

}  // namespace

void DougaPop::onArtReady() {
    _in = requirePart<MovieClip>(*this, "_in");
    _point = requirePart<DisplayObjectContainer>(*this, "_in._point");
    point_text = requirePart<TextField>(*this, "_in._point.point_text");
    point_text_tani = requirePart<TextField>(*this, "_in._point.point_text_tani");
    play_anim = requirePart<MovieClip>(*this, "_in.play_anim");
    shosai = requirePart<MovieClip>(*this, "_in.shosai");
    naiyou = requirePart<MovieClip>(*this, "_in.naiyou");
    tv_anim_in = requirePart<MovieClip>(*this, "_in.tv_anim._in");
    toOK = requirePart<MovieClip>(*this, "_in.toOK");
    toClose = requirePart<MovieClip>(*this, "_in.toClose");
    // Comes last because it uses toOK and toClose, which must be found first.
    _remove();
}

// The handlers go on after open(), which removes the old ones. The buttons stay hidden until
// _play_loop reaches the frame that shows them.
void DougaPop::_set(double amount) {
    money = amount;
    open(kOffer, kFormsFrame);
    showAmount(money);
    play_anim->setVisible(true);
    play_anim->play();
    shosai->gotoAndStop(kOfferLook);
    naiyou->gotoAndStop(kOfferTitle);
    tv_anim_in->gotoAndStop(kOfferLook);
    toOK->gotoAndStop(kWatchLook);
    toOK->setX(kRightX);
    toClose->setX(kLeftX);
    MyClickManager& c = clicks();
    c.addEventListener(toOK, [this](PointerEvent&) { pressOk(); });
    c.addEventListener(toClose, [this](PointerEvent&) { pressClose(); });
}

// Clears the amount, so nothing is left to pay. Only the close button is shown in this form, hence
// its place in the middle.
void DougaPop::_set_ng() {
    money = 0;
    open(kNoVideo, kFormsFrame);
    _point->setVisible(false);
    play_anim->setVisible(false);
    play_anim->stop();
    shosai->gotoAndStop(kNoVideoLook);
    naiyou->gotoAndStop(kOfferTitle);
    tv_anim_in->gotoAndStop(kNoVideoLook);
    toClose->setX(0);
    MyClickManager& c = clicks();
    c.addEventListener(toOK, [this](PointerEvent&) { pressClose(); });
    c.addEventListener(toClose, [this](PointerEvent&) { pressClose(); });
}

void DougaPop::_set2() {
    open(kResult, kResultFrame);
    // Reads `money` without emptying it. Calling present_money before this set-up would make the
    // result show 0.
    showAmount(money);
    play_anim->setVisible(false);
    play_anim->stop();
    shosai->gotoAndStop(kResultLook);
    naiyou->gotoAndStop(kResultTitle);
    tv_anim_in->gotoAndStop(kOfferLook);
    toOK->gotoAndStop(kOkLook);
    toOK->setX(0);
    clicks().addEventListener(toOK, [this](PointerEvent&) { pressOk(); });
}

// What every set-up does: shown, flags cleared, buttons hidden and their
// handlers gone, and the inner clip back on its first frame, so that every
// opening plays from its start.
void DougaPop::open(int32_t form, int popupFrame) {
    // Drops the handlers of the form before, so that one button never carries those of two forms.
    // It also parks and hides the popup, which the lines below undo.
    _remove();
    thisStat = form;
    gotoAndStop(popupFrame);
    setX(0);
    setVisible(true);
    // pressClose turns this off for the closing frames.
    setMouseChildren(true);
    anim_end_flg = false;
    close_flg = false;
    video_flg = false;
    button_flg = false;
    sound_flg = false;
    asked_flg = false;
    _in->gotoAndStop(1);
    _point->setVisible(true);
    hideButtons();
}

void DougaPop::showAmount(double amount) {
    const std::vector<std::string> shown = KUtil::numberFormat(amount);
    point_text->setText(shown[1]);
    point_text_tani->setText(shown[2]);
}

double DougaPop::present_money() {
    const double paid = money;
    money = 0;
    return paid;
}

// Flags are tested in order of rank: an accepted press ends the popup at once, a close press plays
// the closing frames, and otherwise the opening goes on. The opening starts on frame 1, so the
// first tick shows frame 2, the tenth shows frame 11 with the buttons, and the twentieth reaches
// frame 21 and sets anim_end_flg.
int32_t DougaPop::_play_loop() {
    if (video_flg) {
        // The popup is parked once, but 1 is returned on every later tick too, until a new set-up
        // clears the flag.
        if (x() != game::parkedX) _remove();
        return 1;
    }
    if (close_flg) {
        // Closing goes on from the current frame. Pressed on frame 21, it takes five ticks to
        // reach 26 and the sixth returns 2; pressed on frame 11, it first runs through the rest of
        // the opening.
        if (_in->currentFrame() < _anim_end_douga) {
            _in->nextFrame();
            return 0;
        }
        if (x() != game::parkedX) _remove();
        return 2;
    }
    if (anim_end_flg) return 0;
    if (_in->currentFrame() < _anim_max_douga) _in->nextFrame();
    const int frame = _in->currentFrame();
    if (frame >= _anim_max_douga) anim_end_flg = true;
    if (!button_flg && frame > kButtonsAfter) showButtons();
    // The result form opens without this sound. The flag keeps it to one per opening.
    if (thisStat != kResult && !sound_flg && frame > 1) {
        sound_flg = true;
        playSE("popon");
    }
    return 0;
}

DougaPop::Watch DougaPop::watch_video(VideoRewards& rewards, std::function<void()> viewed) {
    // The flag stays set after a video has started, so asking again before the next set-up means
    // that it brought no result.
    if (asked_flg) return Watch::EndedWithoutReward;
    // Marked first: a video may be reported watched inside playAd.
    asked_flg = true;
    if (rewards.playAd(std::move(viewed))) return Watch::Playing;
    // Nothing started, so a later call may ask again.
    asked_flg = false;
    return Watch::Refused;
}

void DougaPop::showButtons() {
    button_flg = true;
    // The no-video form has no OK button and the result has no close button; the offer shows both.
    if (thisStat != kNoVideo) toOK->setVisible(true);
    if (thisStat != kResult) toClose->setVisible(true);
}

void DougaPop::hideButtons() {
    toOK->setVisible(false);
    toClose->setVisible(false);
}

void DougaPop::pressOk() {
    // Takes one press per opening: whichever button comes first sets its flag and shuts out the
    // other.
    if (!button_flg || video_flg || close_flg) return;
    playSE("ok");
    video_flg = true;
    hideButtons();
}

void DougaPop::pressClose() {
    if (!button_flg || video_flg || close_flg) return;
    playSE("close");
    close_flg = true;
    hideButtons();
    setMouseChildren(false);
}

void DougaPop::_remove() {
    // The root may be gone by now; without it there is no click manager to leave.
    if (Main* main = Main::getInstance()) {
        main->myClickManager->removeEventListener(toOK);
        main->myClickManager->removeEventListener(toClose);
    }
    setX(game::parkedX);
    setVisible(false);
}

}  // namespace tnd
