/*
 * Runs the rank-up popup as a small state machine stepped by play_loop. _set_rankUp fills the
 * texts, attaches the button handlers and leaves animFlg at 1, which freezes the art until
 * something outside this class clears it. The tick then advances rank_pop and fires its cues in
 * order: sound, share button, OK button. Closing takes two steps: _toOk sets close_flg to 1, and
 * the next tick does the work and sets 2, after which ticks do nothing until the next _set_rankUp.
 */
#include "home/Pop_buy.h"

#include <memory>
#include <string>
#include <vector>

#include "core/GameConstants.h"
#include "economy/KUtil.h"
#include "economy/Pro.h"
#include "engine/art/ArtParts.h"
#include "engine/display/BitmapData.h"
#include "engine/display/TextField.h"
#include "engine/render/PictureLibrary.h"
#include "home/GameScene.h"
#include "input/MyClickManager.h"
#include "shell/Main.h"
#include "sound/SoundMaster.h"

namespace tnd {

namespace {

constexpr const char* kShareImage = "TwitterBitmap";

}  // namespace

void Pop_buy::onArtReady() {
    rank_pop = requirePart<MovieClip>(*this, "rank_pop");
    toOk = requirePart<MovieClip>(*rank_pop, "toOk");
    toTweet = requirePart<MovieClip>(*rank_pop, "toTweet");
    houseki = requirePart<MovieClip>(*rank_pop, "j_pic.houseki");
    lv_text = requirePart<TextField>(*rank_pop, "j_pic._lv_text");
    before_ = statusTexts(*rank_pop, "before_status");
    after_ = statusTexts(*rank_pop, "after_status");
    setVisible(false);
    setX(game::parkedX);
    setY(0);
    // Only the two buttons take presses.
    setMouseEnabled(false);
    rank_pop->setMouseEnabled(false);
    for (const char* part : {"back", "j_pic", "before_status", "after_status"}) {
        auto* node = dynamic_cast<DisplayObjectContainer*>(&findPart(*rank_pop, part));
        node->setMouseEnabled(false);
        node->setMouseChildren(false);
    }
    for (size_t i = 0; i < kirakira.size(); ++i) {
        kirakira[i] = requirePart<MovieClip>(*rank_pop, "kirakira" + std::to_string(i + 1));
        kirakira[i]->setMouseEnabled(false);
        kirakira[i]->setMouseChildren(false);
    }
    // The first tick closes it properly once.
    close_flg = 1;
}

// Looks up the four fields once, so that fill can write to both columns with the same code; part
// names the status block inside owner.
Pop_buy::StatusTexts Pop_buy::statusTexts(const DisplayObjectContainer& owner, const char* part) {
    const auto& status = *requirePart<DisplayObjectContainer>(owner, part);
    return {requirePart<TextField>(status, "_rank_text"), requirePart<TextField>(status, "_point_text"),
            requirePart<TextField>(status, "_point_text_tani"), requirePart<TextField>(status, "_time_text")};
}

// Entries 1 and 2 of the formatted number go to separate fields, so numberFormat has to return at
// least three entries.
void Pop_buy::fill(const StatusTexts& texts, int32_t rank, double point, const std::string& time) {
    const std::vector<std::string> shown = KUtil::numberFormat(point);
    texts.rank->setText("랭크 " + std::to_string(rank));
    texts.point->setText(shown[1]);
    texts.tani->setText(shown[2]);
    texts.time->setText(time);
}

// Climbs the parent chain on each call rather than keeping a pointer; the result is null outside a
// GameScene, so callers test it.
GameScene* Pop_buy::scene() const {
    for (DisplayObjectContainer* n = parent(); n; n = n->parent())
        if (auto* game = dynamic_cast<GameScene*>(n)) return game;
    return nullptr;
}

void Pop_buy::_set_rankUp(int32_t jewel) {
    Main& main = *Main::getInstance();
    MyClickManager& clicks = *main.myClickManager;
    no = jewel;
    houseki->gotoAndStop(no);
    // On-screen but hidden until the sequencer releases it.
    setX(0);
    // An earlier opening that was never closed still has its handlers attached, so they are
    // dropped before the new ones go in.
    clicks.removeEventListener(toOk);
    clicks.removeEventListener(toTweet);
    clicks.addEventListener(toOk, [this](PointerEvent&) { _toOk(); });
    clicks.addEventListener(toTweet, [this](PointerEvent&) { _toTweet(); });

    GameScene::JewelStatus status;
    if (GameScene* game = scene()) status = game->get_jewel_status(no);
    fill(before_, status.beforeRank, status.beforePoint, status.beforeTime);
    fill(after_, status.rank, status.point, status.time);
    lv_text->setText("Lv " + std::to_string(status.lv));
    rank = status.rank;

    animFlg = 1;
    close_flg = 0;
    sound_flg = 0;
    btn_flg = 0;
    rank_pop->gotoAndStop(2);
    // The sparkles that an earlier rank-up's art stopped twinkle again.
    for (MovieClip* sparkle : kirakira) sparkle->play();
    toOk->setVisible(false);
    toTweet->setVisible(false);
    setMouseChildren(true);
}

void Pop_buy::play_loop() {
    // The close request is tested before animFlg, because animFlg is back at 1 once the art has
    // reached its last frame and the popup must still close then.
    if (close_flg == 1) {
        _close();
        Main::getInstance()->ads().stopRectangle450();
        close_flg = 2;
        return;
    }
    if (close_flg == 2 || animFlg == 1) return;
    if (rank_pop->currentFrame() < rankup_max) rank_pop->nextFrame();
    const int32_t frame = rank_pop->currentFrame();
    // The else-if chain lets one cue through per tick and keeps their order: sound at frame 46,
    // share at 95, OK at 103.
    if (sound_flg == 0) {
        if (frame > kiraAfter) {
            sound_flg = 1;
            Main::getInstance()->soundMaster->playSE("kira");
        }
    } else if (btn_flg == 0) {
        if (frame >= tweetFrom) {
            btn_flg = 1;
            toTweet->setVisible(true);
        }
    } else if (btn_flg == 1 && frame >= okFrom) {
        btn_flg = 2;
        toOk->setVisible(true);
    }
    if (frame >= rankup_max) animFlg = 1;
}

void Pop_buy::_close() {
    if (Main* main = Main::getInstance()) {
        main->myClickManager->removeEventListener(toOk);
        main->myClickManager->removeEventListener(toTweet);
    }
    setVisible(false);
    setX(game::parkedX);
}

void Pop_buy::_toOk() {
    // A hidden button takes no press.
    if (!toOk->visible() || close_flg != 0) return;
    Main::getInstance()->soundMaster->playSE("ok");
    if (GameScene* game = scene()) game->bonus_ok_flg = 2;
    // _close is left to the next tick, so this handler is not detached while it is still running;
    // turning the children off blocks further presses until then.
    close_flg = 1;
    setMouseChildren(false);
}

void Pop_buy::_toTweet() {
    if (!toTweet->visible() || close_flg != 0) return;
    Main& main = *Main::getInstance();
    // The sender gets its own copy of the picture.
    std::shared_ptr<BitmapData> picture;
    if (std::shared_ptr<BitmapData> art = main.platform.pictures.get(kShareImage))
        picture = std::make_shared<BitmapData>(art->width(), art->height(), art->pixels(), art->scale());
    // The popup stays open after sharing, and when the library has no such picture a null one is
    // sent with the text.
    main.share()._send_for_image(main.pro->_tweet_text_rankup(no, rank), picture);
}

void Pop_buy::_delete() { _close(); }

}  // namespace tnd
