/*
 * Runs the overlay effects as a state machine on effectAnimFlg. _effectAnim_set chooses the effect
 * and places the blur and the press filter, effect_update advances it one step per tick, and
 * endEffect brings the number back to 0. States 4, 6, 8 and 10 are follow-ups to which a running
 * effect is switched. The item popups share the bokashi clip but keep their own state in
 * bokashi_flg, so whoever opens an overlay has to find both flags at 0.
 */
#include <memory>

#include "core/GameConstants.h"
#include "core/Record.h"
#include "economy/GetPoint.h"
#include "engine/display/MovieClip.h"
#include "home/GameScene.h"
#include "home/Header.h"
#include "home/Houchi_pop.h"
#include "home/JewelBoard.h"
#include "home/Kobetsu_pop.h"
#include "home/Taptree.h"
#include "home/Wakusei.h"
#include "shell/Main.h"
#include "sound/SoundMaster.h"

namespace tnd {

// Doesn't look for an effect already running, so callers check first. Effect 2 leaves the blur
// hidden, because rankUpStep shows it only when the flash has played out.
void GameScene::_effectAnim_set(int32_t flg, int32_t no) {
    Main& main = *Main::getInstance();
    effectAnimFlg = flg;
    effectJewel_ = no;
    click_filter->setX(kOverlayX);
    click_filter->setY(kOverlayY);
    bokashi->gotoAndStop(bokashi_anim_start);
    bokashi->setX(kOverlayX);
    bokashi->setY(kOverlayY);
    switch (flg) {
    case 1:
        _header->_wide_stop();
        bokashi->setVisible(true);
        effectHooks->bookSet(no);
        break;
    case 2: {
        JewelBoard* panel = jewel_board[static_cast<size_t>(no)];
        main.soundMaster->playSE("rankup");
        bonus_effect->gotoAndStop(2);
        bonus_effect->setVisible(true);
        bonus_effect->setX(kFlashX);
        // The panel's origin goes through stage coordinates into the scene's own, so the flash
        // meets the jewel wherever the list is scrolled.
        bonus_effect->setY(globalToLocal(panel->localToGlobal({0, 0})).y);
        effectHooks->rankUpSet(no);
        j_tree->rank_up_set(no, panel->now_rank);
        break;
    }
    case 3:
        bokashi->setVisible(true);
        videoOffer_.begin();
        // The amount is fixed as the offer opens.
        if (effectHooks->isAdAvailable())
            effectHooks->videoOffer(g_point->_douga_re_get());
        else
            effectHooks->videoNoVideo();
        break;
    case 5:
        bokashi->setVisible(true);
        // The blur starts complete, so the first fadeIn hides the scene without a transition.
        bokashi->gotoAndStop(bokashi_anim_max);
        break;
    case 7:
        _header->_wide_stop();
        bokashi->setVisible(true);
        effectHooks->bookZukanSet(no);
        break;
    case 9:
        bokashi->setVisible(true);
        // The help pages in the header take presses.
        click_filter->setX(game::parkedX);
        break;
    default:
        break;
    }
}

// Moves the blur one frame per call. If it ran from frame 1 to 10, nine calls would return false
// and the tenth would hide the scene and return true. Later calls keep returning true.
bool GameScene::fadeIn() {
    if (bokashi->currentFrame() < bokashi_anim_max) {
        bokashi->nextFrame();
        return false;
    }
    bokashi_switch(false);
    return true;
}

// The call that returns true has already run endEffect, so effectAnimFlg is 0 by then and callers
// add only what follows the effect. The scene is shown from the first step back, since the blur no
// longer covers it completely.
bool GameScene::fadeOut() {
    if (bokashi->currentFrame() > bokashi_anim_start) {
        bokashi->prevFrame();
        bokashi_switch(true);
        return false;
    }
    endEffect();
    return true;
}

void GameScene::endEffect() {
    effectAnimFlg = 0;
    // An offer ended at once may have hidden what stands behind its complete blur.
    bokashi_switch(true);
    bokashi->setX(game::parkedX);
    bokashi->setVisible(false);
    click_filter->setX(game::parkedX);
}

// Switches only the list of the current tab. With a gameStat other than 1 or 2 both lists stay as
// they are.
void GameScene::bokashi_switch(bool all_visible) {
    wakusei->setVisible(all_visible);
    haikei->setVisible(all_visible);
    if (gameStat == 1)
        scroller->setVisible(all_visible);
    else if (gameStat == 2)
        kyouka_scroller->setVisible(all_visible);
}

void GameScene::effect_update() {
    Record saved = record();
    switch (effectAnimFlg) {
    case 1:
        discoveryStep();
        break;
    case 2:
        rankUpStep();
        break;
    case 3:
        videoOfferStep();
        break;
    case 4:
        // _saisei has already paid the reward; this state only waits for the result display and
        // fades out.
        if (effectHooks->videoPlayLoop() != 0) fadeOut();
        break;
    case 5:
        fadeIn();
        if (houchi_pop->_play_loop()) effectAnimFlg = 6;
        break;
    case 6:
        houchi_pop->_play_loop();
        // The blur stays complete for the review request, and state 8 then does the fading and
        // restarts the header.
        if (saved.get(rec::review_flg) == 1) {
            effectAnimFlg = 8;
            effectHooks->reviewSet();
            break;
        }
        if (fadeOut()) _header->_wide_start();
        break;
    case 7:
        // Until the book reports its end, the blur first completes and then bookShow is called on
        // each tick. The book has to go on reporting its end during the fade, or the blur would
        // turn forward again.
        if (effectHooks->bookPlayLoop()) {
            if (fadeOut()) _header->_wide_start();
            break;
        }
        if (bokashi->currentFrame() < bokashi_anim_max) {
            bokashi->nextFrame();
            break;
        }
        effectHooks->bookShow();
        bokashi_switch(false);
        break;
    case 8:
        if (!effectHooks->reviewPlayLoop()) break;
        if (fadeOut()) {
            _header->_wide_start();
            // Asked once: never again.
            saved.set(rec::review_flg, 2);
        }
        break;
    case 9:
        // fadeIn stays true once the blur is complete, so help_open is called on each tick until
        // help_close moves the state to 10.
        if (fadeIn()) _header->help_open();
        break;
    case 10:
        fadeOut();
        break;
    default:
        break;
    }
}

// The tree's birth animation waits until the blur is gone, except when a review request follows:
// then it is set behind the complete blur, and state 8 restarts the header.
void GameScene::discoveryStep() {
    if (!effectHooks->bookPlayLoop()) {
        fadeIn();
        return;
    }
    if (record().get(rec::review_flg) == 1) {
        // The review request follows behind the complete blur.
        effectAnimFlg = 8;
        j_tree->houseki_birth_anim_set();
        effectHooks->reviewSet();
        return;
    }
    if (!fadeOut()) return;
    j_tree->houseki_birth_anim_set();
    _header->_wide_start();
}

// After the flash, bonus_ok_flg orders the rest: 0 asks for the popup, 1 holds the blur while it
// is open, 2 fades out. Without a popup the blur is still on its first frame at the next tick, so
// fadeOut ends the effect in that one call. The flag must return to 0 for the next rank-up.
void GameScene::rankUpStep() {
    if (bonus_effect->currentFrame() < _anim_max_effect2) {
        bonus_effect->nextFrame();
        return;
    }
    if (bonus_ok_flg == 0) {
        bonus_ok_flg = 1;
        // Without a popup to show, it counts as closed at once.
        if (!effectHooks->rankUpRelease()) bonus_ok_flg = 2;
        bokashi->setVisible(true);
        _header->_wide_stop();
        Main::getInstance()->soundMaster->playSE("kekka");
        return;
    }
    if (bonus_ok_flg == 1) {
        fadeIn();
        return;
    }
    if (!fadeOut()) return;
    bonus_effect->setX(game::parkedX);
    bonus_effect->setVisible(false);
    bonus_ok_flg = 0;
    j_tree->houseki_birth_anim_set();
    _header->_wide_start();
}

void GameScene::videoOfferStep() {
    std::weak_ptr<int> alive = alive_;
    // The callback may come after the scene is gone. It holds only a weak pointer to alive_ and
    // touches the scene only while that hasn't expired.
    const VideoOffer::Step step = videoOffer_.step(*effectHooks, [this, alive] {
        if (!alive.expired()) _saisei();
    });
    // Presses are blocked only while the video plays; in the other steps the filter is parked.
    click_filter->setX(step == VideoOffer::Step::Playing ? kOverlayX : game::parkedX);
    if (step == VideoOffer::Step::Opening) fadeIn();
    if (step == VideoOffer::Step::Refused) endEffect();
    // Closed, or the video stopped without its reward: the offer fades out unpaid.
    if (step == VideoOffer::Step::Closing) fadeOut();
}

void GameScene::_saisei() {
    // Late (or during another effect) the reward is still paid, and the
    // running effect goes on undisturbed.
    if (effectAnimFlg == 3) {
        effectAnimFlg = 4;
        effectHooks->videoResult();
    }
    points_.add(effectHooks->presentMoney());
    _header->douga_reset(playTimer);
}

void GameScene::help_open() {
    if (effectAnimFlg != 0 || bokashi_flg != 0 || moveFlg == 3) return;
    _header->_help_ok();
    _effectAnim_set(9, 0);
}

// Acts in state 9 only, so a late close can't cut off another effect.
void GameScene::help_close() {
    if (effectAnimFlg == 9) effectAnimFlg = 10;
}

void GameScene::douga_re(PointerEvent&) {
    if (effectAnimFlg != 0 || bokashi_flg != 0 || moveFlg == 3) return;
    if (_header->mireruFlg != 2) return;
    _effectAnim_set(3, 0);
}

void GameScene::bokashi_item_set() {
    bokashi->setX(kOverlayX);
    bokashi->setY(kOverlayY);
    bokashi->gotoAndStop(bokashi_anim_start);
    bokashi->setVisible(true);
    bokashi_flg = 1;
}

// State 1 blurs in and then holds, 2 leaves, 0 is idle. Unlike fadeOut, leaving plays forward from
// the complete blur to bokashi_anim_end, and only then rewinds the clip. The scene behind isn't
// hidden here.
void GameScene::bokashi_item_loop() {
    if (bokashi_flg == 1) {
        if (bokashi->currentFrame() < bokashi_anim_max) bokashi->nextFrame();
        return;
    }
    if (bokashi_flg != 2) return;
    if (bokashi->currentFrame() < bokashi_anim_end) {
        bokashi->nextFrame();
        return;
    }
    bokashi->setX(game::parkedX);
    bokashi->setVisible(false);
    bokashi->gotoAndStop(bokashi_anim_start);
    bokashi_flg = 0;
}

}  // namespace tnd
