/*
 * Runs a purchase dialog as a small state machine that one call of `_play_loop` per tick moves on.
 * `onArtReady` must come first, since the other methods use the parts it finds. `_set` fills in
 * the texts and pictures and starts the opening. The button handlers spend nothing themselves:
 * they only pass a closing state to `close`, and the next tick acts on it. Every closing ends in
 * `park`, which unregisters the buttons and makes the dialog ready for another `_set`.
 */
#include "home/Item_buy.h"

#include <string>
#include <vector>

#include "core/GameConstants.h"
#include "economy/KUtil.h"
#include "engine/art/ArtParts.h"
#include "engine/display/Bitmap.h"
#include "engine/display/MovieClip.h"
#include "engine/display/TextField.h"
#include "home/CentrePicture.h"
#include "home/GameScene.h"
#include "input/MyClickManager.h"
#include "shell/BitmapDataMaster.h"
#include "shell/Main.h"
#include "shell/SceneController.h"
#include "sound/SoundMaster.h"

namespace tnd {

namespace {

// A container also needs its children switched off, or a nested clip could still take the press; a
// plain display object has none to switch off.
void noPresses(DisplayObject& node) {
    node.setMouseEnabled(false);
    if (auto* group = dynamic_cast<DisplayObjectContainer*>(&node)) group->setMouseChildren(false);
}

}  // namespace

void Item_buy::onArtReady() {
    Main& main = *Main::getInstance();
    kounyu = requirePart<MovieClip>(*this, "kounyu");
    kingaku = requirePart<TextField>(*kounyu, "_in.kingaku");
    kingaku_tani = requirePart<TextField>(*kounyu, "_in.kingaku_tani");
    icon_ = requirePart<MovieClip>(*kounyu, "_in.icon");
    lvText_ = requirePart<TextField>(*kounyu, "_in._lv_text");
    seisanritsu_ = requirePart<MovieClip>(*kounyu, "_in.seisanritsu");
    kyoukaText_ = requirePart<MovieClip>(*kounyu, "_in.kyouka_text");
    bairitsu_ = requirePart<MovieClip>(*kounyu, "_in.bairitsu");
    toOk = requirePart<MovieClip>(*this, "toOk");
    anim_ok = requirePart<MovieClip>(*this, "anim_ok");
    toClose = requirePart<MovieClip>(*this, "toClose");
    okOff_ = requirePart<MovieClip>(*toOk, "off");
    twinOff_ = requirePart<MovieClip>(*anim_ok, "off");

    setX(game::parkedX);
    setVisible(false);
    kounyu->gotoAndStop(anim_start);
    kounyu->setVisible(false);
    requirePart<MovieClip>(*bairitsu_, "_unlock")->setVisible(false);
    requirePart<MovieClip>(*bairitsu_, "buy_can")->setVisible(false);
    // The gauge under the icon is a little larger than the icon.
    DisplayObjectContainer* gaugeHolder = requirePart<DisplayObjectContainer>(*kounyu, "_in.miniGauge");
    // The 0.1 is added, not multiplied: an icon at scale 0.5 gets a gauge at 0.6.
    gaugeHolder->setScaleX(icon_->scaleX() + 0.1);
    gaugeHolder->setScaleY(icon_->scaleY() + 0.1);
    gauge_ = std::make_shared<Bitmap>();
    gaugeHolder->addChild(gauge_);
    // Picture 1 only lends its size for placing the holder. `_set` swaps pictures later without
    // placing the holder again, so a picture of another size would keep this position.
    const std::shared_ptr<BitmapData> size = main.bitmapDataMaster->kyoukaItemlBitmapdata(1);
    DisplayObjectContainer* holder = requirePart<DisplayObjectContainer>(*bairitsu_, "set_bit");
    centreFor(*holder, *size);
    picture_ = std::make_shared<Bitmap>();
    holder->addChild(picture_);
    // Only the two buttons take presses.
    for (const char* part : {"dummy", "kounyu", "anim_ok"}) noPresses(findPart(*this, part));
    okOff_->gotoAndStop(1);
    twinOff_->gotoAndStop(1);
}

void Item_buy::_set(int32_t no, int32_t patan, bool kaeru, double kakaku, int32_t lv) {
    Main& main = *Main::getInstance();
    // The scene is looked up at the first opening and kept. If the parent is not a GameScene the
    // cast gives null, the next opening tries again, and a confirmed purchase counts as refused.
    if (!scene_) scene_ = dynamic_cast<GameScene*>(main.sceneController->getParentScene(this));
    no_ = no;
    patan_ = patan;
    kaeru_ = kaeru;
    bought_ = false;

    const std::vector<std::string> price = KUtil::numberFormat_marumeGosa(kakaku);
    kingaku->setText(price[1]);
    kingaku_tani->setText(price[2]);

    MyClickManager& clicks = *main.myClickManager;
    // Removing first means that opening again without a close in between does not depend on `park`
    // having run.
    clicks.removeEventListener(toOk);
    clicks.removeEventListener(toClose);
    clicks.addEventListener(toOk, [this](PointerEvent&) { _item_buy(); });
    clicks.addEventListener(toClose, [this](PointerEvent&) { _toClose(); });
    if (kaeru) {
        toOk->gotoAndStop(1);
        anim_ok->gotoAndStop(1);
        clicks.setDownMeido(toOk, okDownMeido);
    } else {
        toOk->gotoAndStop(2);
        anim_ok->gotoAndStop(2);
        // The last frame is the refusal at rest: `_play_loop` steps these clips only below
        // `offEnd`, so nothing shakes until `_item_buy` rewinds them to 1.
        okOff_->gotoAndStop(offEnd);
        twinOff_->gotoAndStop(offEnd);
        clicks.setDownMeido(toOk, 0);
    }

    icon_->gotoAndStop(no);
    lvText_->setText("Lv " + std::to_string(lv));
    seisanritsu_->gotoAndStop(patan);
    kyoukaText_->gotoAndStop(patan);
    // The multiplier clip and the picture are numbered one higher than the two clips above: item 1
    // uses frame 2 and picture 2.
    bairitsu_->gotoAndStop(patan + 1);
    picture_->setBitmapData(main.bitmapDataMaster->kyoukaItemlBitmapdata(patan + 1));
    gauge_->setBitmapData(main.bitmapDataMaster->mini_gauge_mask(lv % game::rank_up));
    centre(*gauge_);

    // Shown over the blur, opening from frame 2, the buttons still hidden.
    setX(0);
    setVisible(true);
    // Undoes the block that `close` put on the children; without it a second opening would ignore
    // both buttons.
    setMouseChildren(true);
    kounyu->gotoAndStop(anim_start);
    kounyu->setVisible(true);
    showButtons(false);
    state_ = kOpening;
}

// From frame 2 the 27th tick reaches frame 29 and shows the buttons, and the 33rd reaches 35 and
// starts the wait.
void Item_buy::_play_loop() {
    switch (state_) {
    case kOpening:
        if (kounyu->currentFrame() < anim_max) kounyu->nextFrame();
        if (kounyu->currentFrame() > buttonsAfter) showButtons(true);
        if (kounyu->currentFrame() >= anim_max) state_ = kWaiting;
        return;
    case kWaiting:
        // The refusal plays out on an unaffordable OK.
        if (!kaeru_ && okOff_->currentFrame() < offEnd) {
            okOff_->nextFrame();
            twinOff_->nextFrame();
        }
        return;
    case kBuying:
    case kCancelling:
        break;
    default:
        return;
    }
    // `state_` stays kBuying for the whole closing, so `bought_` is what keeps the later ticks
    // from buying again.
    if (state_ == kBuying && !bought_) {
        bought_ = true;
        // Points that fell short since the opening refuse the purchase: the blur then fades as on a cancel.
        if (!scene_ || !scene_->buy_bonus(no_, patan_)) state_ = kCancelling;
    }
    // From frame 35 six ticks step to 41, and the seventh parks.
    if (kounyu->currentFrame() < anim_end) {
        kounyu->nextFrame();
        return;
    }
    // This must read `state_` before `park` overwrites it. A completed purchase leaves the blur
    // flag alone.
    if (state_ == kCancelling && scene_) scene_->bokashi_flg = 2;
    park();
}

// OK counts during the opening too. Once a closing has begun both handlers return at once, so one
// opening cannot be confirmed twice or both bought and cancelled.
void Item_buy::_item_buy() {
    if (state_ != kOpening && state_ != kWaiting) return;
    Main& main = *Main::getInstance();
    if (!kaeru_) {
        main.soundMaster->playSE("ng");
        // Another press starts the refusal over. A press during the opening holds frame 1 until
        // the wait begins, because only kWaiting steps these clips.
        okOff_->gotoAndStop(1);
        twinOff_->gotoAndStop(1);
        return;
    }
    main.soundMaster->playSE("ok");
    close(kBuying);
}

void Item_buy::_toClose() {
    if (state_ != kOpening && state_ != kWaiting) return;
    Main::getInstance()->soundMaster->playSE("close");
    close(kCancelling);
}

void Item_buy::close(int32_t how) {
    state_ = how;
    showButtons(false);
    setMouseChildren(false);
    // A close during the opening finishes from the end of the opening.
    if (kounyu->currentFrame() < anim_max) kounyu->gotoAndStop(anim_max);
}

// Works from any state, also when already closed; without a Main there is no click manager to
// unregister from.
void Item_buy::park() {
    state_ = kClosed;
    setX(game::parkedX);
    setVisible(false);
    kounyu->setVisible(false);
    if (Main* main = Main::getInstance()) {
        main->myClickManager->removeEventListener(toOk);
        main->myClickManager->removeEventListener(toClose);
    }
}

void Item_buy::showButtons(bool shown) {
    toOk->setVisible(shown);
    anim_ok->setVisible(shown);
    toClose->setVisible(shown);
}

// Drops an open dialog at once, without buying and without touching the blur.
void Item_buy::_delete() { park(); }

}  // namespace tnd
