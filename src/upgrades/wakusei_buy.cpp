/*
 * Runs a popup with two forms, buy and cannot-buy, as a small state machine: Hidden, Opening,
 * Waiting, Closing and back to Hidden. _set or _kaenai_set fills one panel and calls open;
 * _play_loop then steps the blur and the panel frame by frame and moves the state on. A press does
 * not finish anything itself: close records the decision in buy_flg, and finish acts on it when
 * the closing animation is over. Both forms share the toOk button, whose meaning depends on form
 * and kau_ok.
 */
#include "upgrades/wakusei_buy.h"

#include <string>
#include <vector>

#include "core/GameConstants.h"
#include "economy/KUtil.h"
#include "economy/Pro.h"
#include "engine/art/ArtParts.h"
#include "engine/display/TextField.h"
#include "input/MyClickManager.h"
#include "shell/Main.h"
#include "sound/SoundMaster.h"
#include "upgrades/BonusIcons.h"

namespace tnd {

namespace {

void playSE(const char* id) { Main::getInstance()->soundMaster->playSE(id); }

MovieClip& offOf(MovieClip& button) { return *requirePart<MovieClip>(button, "off"); }

}  // namespace

void wakusei_buy::onArtReady() {
    bokashi = requirePart<MovieClip>(*this, "bokashi");
    kounyu = requirePart<MovieClip>(*this, "kounyu");
    noKounyu = requirePart<MovieClip>(*this, "noKounyu");
    toOk = requirePart<MovieClip>(*this, "toOk");
    anim_ok = requirePart<MovieClip>(*this, "anim_ok");
    toClose = requirePart<MovieClip>(*this, "toClose");
    kingaku = requirePart<TextField>(*kounyu, "_in.kingaku");
    kingaku_tani = requirePart<TextField>(*kounyu, "_in.kingaku_tani");
    // The blur, the panels and anim_ok are display only, so they must not catch presses meant for
    // toOk and toClose.
    for (DisplayObject* part : {static_cast<DisplayObject*>(bokashi), static_cast<DisplayObject*>(kounyu),
                                static_cast<DisplayObject*>(noKounyu), static_cast<DisplayObject*>(anim_ok)}) {
        part->setMouseEnabled(false);
        if (auto* c = dynamic_cast<DisplayObjectContainer*>(part)) c->setMouseChildren(false);
    }
    // With its children switched off, a press on a part inside a button counts for the button
    // itself, which is what the listeners are registered on.
    toOk->setMouseChildren(false);
    toClose->setMouseChildren(false);
    // Open, it takes every press its buttons leave: the map behind stays untouched.
    setPressTrap(true);
    setVisible(false);
    setX(game::parkedX);
}

// p indexes bonus_array unchecked, so it must be a valid planet number.
void wakusei_buy::showBonus(DisplayObjectContainer& shosai, int32_t p) {
    Pro& pro = *Main::getInstance()->pro;
    const BonusPlace& bonus = pro.bonus_array[static_cast<size_t>(p)];
    showBonusIcons(*requirePart<MovieClip>(shosai, "kouka1"), *requirePart<MovieClip>(shosai, "kouka2"), bonus.type);
    requirePart<TextField>(shosai, "setsumei")->setText(pro.shosai_mes(bonus.type, bonus.ordinal));
}

// lock picks both the frame of the picture and the child on it: lock 3 goes to frame 3 and uses
// the part "_in3". The planet's touch animation is restarted for frame 2, which the cannot-buy
// form asks for; the buy form passes 4.
void wakusei_buy::showPlanet(MovieClip& lockPic, int32_t lock, int frame) {
    lockPic.gotoAndStop(lock);
    MovieClip& planet = *requirePart<MovieClip>(lockPic, "_in" + std::to_string(lock));
    planet.gotoAndStop(frame);
    findPart(planet, "fukidashi").setVisible(false);
    if (frame == 2) requirePart<MovieClip>(planet, "touch")->gotoAndPlay(1);
}

void wakusei_buy::open(int32_t ownFrame, MovieClip& shown) {
    // Set before showButtons and panel are used, as both read form to decide what belongs to the
    // popup.
    form = ownFrame;
    gotoAndStop(ownFrame);
    setX(0);
    setVisible(true);
    bokashi->gotoAndStop(2);
    shown.gotoAndStop(2);
    buy_flg = false;
    state = Opening;
    showButtons(false);
    playSE("popon");
}

void wakusei_buy::_set(bool affordable, double price, int32_t p, int32_t lock) {
    now_no = p;
    myKingaku = price;
    const std::vector<std::string> shown = KUtil::numberFormat_marumeGosa(price);
    kingaku->setText(shown.size() > 1 ? shown[1] : "");
    kingaku_tani->setText(shown.size() > 2 ? shown[2] : "");
    showBonus(*requirePart<DisplayObjectContainer>(*kounyu, "_in.shosai"), p);
    showPlanet(*requirePart<MovieClip>(*kounyu, "_in._lock"), lock, 4);
    open(1, *kounyu);
    MyClickManager& clicks = *Main::getInstance()->myClickManager;
    clicks.addEventListener(toOk, [this](PointerEvent& e) { toOkPressed(e); });
    clicks.addEventListener(toClose, [this](PointerEvent& e) { toClosePressed(e); });
    // Comes after open, which leaves the look of toOk alone: the button may still stand on a frame
    // from the previous opening, such as the dismiss face.
    setAffordableLook(affordable);
}

void wakusei_buy::_kaenai_set(int32_t p, int32_t lock) {
    now_no = p;
    // Has no effect on the dismiss button, because toOkPressed tests form before kau_ok. toClose
    // gets no listener here, as showButtons keeps it hidden in this form.
    kau_ok = false;
    showBonus(*requirePart<DisplayObjectContainer>(*noKounyu, "shosai"), p);
    requirePart<MovieClip>(*noKounyu, "jouhou")->gotoAndStop(1);
    showPlanet(*requirePart<MovieClip>(*noKounyu, "_lock"), lock, 2);
    open(2, *noKounyu);
    // The dismiss face of the button.
    toOk->gotoAndStop(3);
    anim_ok->gotoAndStop(3);
    Main::getInstance()->myClickManager->addEventListener(toOk, [this](PointerEvent& e) { toOkPressed(e); });
}

void wakusei_buy::setAffordableLook(bool affordable) {
    kau_ok = affordable;
    MyClickManager& clicks = *Main::getInstance()->myClickManager;
    const int frame = affordable ? 1 : 2;
    toOk->gotoAndStop(frame);
    anim_ok->gotoAndStop(frame);
    if (!affordable) {
        // Parks the shake on its last frame so that it does not play by itself; a refused press
        // rewinds it to frame 1.
        offOf(*toOk).gotoAndStop(off_end);
        offOf(*anim_ok).gotoAndStop(off_end);
    }
    clicks.setDownMeido(toOk, affordable ? kDownMeido : 0);
}

void wakusei_buy::_loop_set(bool affordable) {
    // Works in one direction and may be called repeatedly: once kau_ok is true it returns at once,
    // and a false argument never takes the affordable look away again.
    if (!affordable || form != 1 || kau_ok || state == Hidden || state == Closing) return;
    setAffordableLook(true);
}

void wakusei_buy::showButtons(bool shown) {
    toOk->setVisible(shown);
    anim_ok->setVisible(shown);
    toClose->setVisible(shown && form == 1);
}

void wakusei_buy::_play_loop() {
    switch (state) {
    case Opening: {
        // Both clips start at frame 2. The blur reaches 11 after 9 ticks and the panel 18 after
        // 16, so the panel decides when Waiting begins. The buttons appear at panel frame 17, one
        // tick earlier.
        if (bokashi->currentFrame() < bokashi_max) bokashi->nextFrame();
        MovieClip& shown = panel();
        if (shown.currentFrame() < panel_max) shown.nextFrame();
        if (shown.currentFrame() > button_from) showButtons(true);
        if (bokashi->currentFrame() >= bokashi_max && shown.currentFrame() >= panel_max) state = Waiting;
        return;
    }
    case Waiting:
        // Frame 2 of toOk is the unaffordable look. After a refused press the shake runs from
        // frame 1 to 11, which takes 10 ticks.
        if (form == 1 && toOk->currentFrame() == 2) {
            for (MovieClip* button : {toOk, anim_ok}) {
                MovieClip& off = offOf(*button);
                if (off.currentFrame() < off_end) off.nextFrame();
            }
        }
        return;
    case Closing: {
        // From fully open the blur needs 10 ticks (11 to 21) and the panel 5 (18 to 23); finish
        // waits for the slower one.
        if (bokashi->currentFrame() < bokashi_end) bokashi->nextFrame();
        MovieClip& shown = panel();
        if (shown.currentFrame() < panel_end) shown.nextFrame();
        if (bokashi->currentFrame() >= bokashi_end && shown.currentFrame() >= panel_end) finish();
        return;
    }
    default:
        return;
    }
}

void wakusei_buy::toOkPressed(PointerEvent&) {
    // Opening is accepted because the buttons show a tick before Waiting. Closing is refused, so a
    // second press cannot change a decision already made.
    if (state != Waiting && state != Opening) return;
    if (form == 2) {
        playSE("ok");
        close(false);
        return;
    }
    if (!kau_ok) {
        playSE("ng");
        // Rewinding is all that happens here; the Waiting branch of _play_loop plays the shake and
        // the popup stays open.
        offOf(*toOk).gotoAndStop(1);
        offOf(*anim_ok).gotoAndStop(1);
        return;
    }
    playSE("ok");
    close(true);
}

void wakusei_buy::toClosePressed(PointerEvent&) {
    if (state != Waiting && state != Opening) return;
    playSE("close");
    close(false);
}

void wakusei_buy::close(bool purchase) {
    buy_flg = purchase;
    state = Closing;
    showButtons(false);
}

// The callback comes last, with the flag copied beforehand: by then the popup is hidden and its
// listeners are gone, so a callback that opens it again is not undone by the rest of this method.
void wakusei_buy::finish() {
    state = Hidden;
    const bool purchase = buy_flg;
    buy_flg = false;
    setVisible(false);
    setX(game::parkedX);
    MyClickManager& clicks = *Main::getInstance()->myClickManager;
    clicks.removeEventListener(toOk);
    clicks.removeEventListener(toClose);
    if (purchase && onPurchase) onPurchase(now_no);
}

void wakusei_buy::_delete() {
    Main* main = Main::getInstance();
    // Main may already be gone at shutdown. Otherwise the listeners have to go, because their
    // lambdas hold this popup's pointer.
    if (!main) return;
    main->myClickManager->removeEventListener(toOk);
    main->myClickManager->removeEventListener(toClose);
}

}  // namespace tnd
