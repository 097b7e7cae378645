/*
 * Keeps one picture per jewel slot and swaps it after a growth animation. _set has to fill a slot
 * before a growth can be remembered for that jewel. new_set and rank_up_set store a single pending
 * growth in update_no and update_rank, houseki_birth_anim_set starts it, and play_loop steps it
 * until finishGrowth puts in the final picture. Independently of this, a tap makes play_loop push
 * _in and _center through their sway faster.
 */
#include "home/Taptree.h"

#include <algorithm>

#include "engine/art/ArtParts.h"
#include "engine/display/Bitmap.h"
#include "engine/render/PictureLibrary.h"
#include "shell/Main.h"
#include "shell/Platform.h"
#include "sound/SoundMaster.h"

namespace tnd {
namespace {

size_t at(int32_t n) { return static_cast<size_t>(n); }

// Frame f + jump of a looping clip, carried round past its last frame so
// that the sway keeps going instead of sticking at the end.
int loopedFrame(const MovieClip& clip, int jump) {
    // With 40 frames, frame 30 and a jump of 21 this gives (29 + 21) % 40 + 1 = 11; the floor of 1
    // keeps the modulus from being zero.
    const int total = std::max(1, clip.totalFrames());
    return (clip.currentFrame() - 1 + jump) % total + 1;
}

}  // namespace

void Taptree::onArtReady() {
    _in = requirePart<MovieClip>(*this, "_in");
    _center = requirePart<MovieClip>(*this, "_center");
    birth_effect = requirePart<MovieClip>(*this, "birth_effect");
    for (int32_t i = 1; i <= houseki_length; ++i) houseki[at(i)] = requirePart<MovieClip>(*_in, "houseki" + std::to_string(i));
    for (int32_t i = 1; i <= max_tree; ++i) wood[at(i)] = requirePart<MovieClip>(*_center, "wood" + std::to_string(i));
    for (int32_t i = 1; i <= houseki_length; ++i)
        for (int32_t s = 1; s <= kStages; ++s) stageClip(i, s);  // every growth clip is there
    _in->stop();
    _center->stop();
    birth_effect->setVisible(false);
    setMouseEnabled(false);
    setMouseChildren(false);
}

std::string Taptree::pictureName(int32_t no, int32_t rank) {
    // Rank 0 clamps to stage 1, so _set can take a size from that picture even while the jewel is
    // locked.
    const int32_t stage = std::clamp(rank, 1, kStages);
    return "JT_" + std::to_string(no) + "_" + std::to_string(stage);
}

std::shared_ptr<BitmapData> Taptree::picture(int32_t no, int32_t rank) {
    return Main::getInstance()->platform.pictures.get(pictureName(no, rank), kPictureScale);
}

MovieClip* Taptree::stageClip(int32_t no, int32_t rank) const {
    return requirePart<MovieClip>(*houseki[at(no)], "_in" + std::to_string(rank));
}

void Taptree::_set(int32_t no, int32_t rank) {
    if (!isJewel(no) || !houseki[at(no)] || houseki_bitmap[at(no)]) return;
    MovieClip& slot = *houseki[at(no)];
    for (int32_t s = 1; s <= kStages; ++s) {
        MovieClip& stage = *stageClip(no, s);
        if (DisplayObject* placeholder = stage.getChildByName("_in")) stage.removeChild(placeholder);
    }
    std::shared_ptr<BitmapData> data = picture(no, rank);
    auto bitmap = std::make_shared<Bitmap>(rank > 0 ? data : nullptr);
    // The empty picture of a locked jewel still places its container.
    const double w = data ? data->unitWidth() : 0;
    const double h = data ? data->unitHeight() : 0;
    auto holder = std::make_shared<Sprite>();
    holder->setName("picture");
    // The picture is centred on the slot's origin except for two jewels. At 40 wide, the others
    // start at x -20, jewel 17 at -40 with its right edge on the origin, and jewel 18 at 10 with
    // its bottom edge level with it.
    if (no == 17) {
        holder->setX(-w);
        holder->setY(-h / 2);
    } else if (no == 18) {
        holder->setX(w / 4);
        holder->setY(-h);
    } else {
        holder->setX(-w / 2);
        holder->setY(-h / 2);
    }
    holder->addChild(bitmap);
    slot.addChildAt(holder, 0);  // under the growth clips
    houseki_bitmap[at(no)] = bitmap.get();
}

void Taptree::_ugokasu() {
    _in->play();
    _center->play();
}

void Taptree::tap() { tap_flg = kTapTicks; }

void Taptree::play_loop() {
    if (tap_flg >= 1) {
        --tap_flg;
        const int frame = loopedFrame(*_in, kTapJump);
        _in->gotoAndPlay(frame);
        _center->gotoAndPlay(frame);
    }
    if (houseki_birthFlg != 1) return;
    MovieClip& growing = *stageClip(update_no, update_rank);
    growing.nextFrame();
    // Starting from frame 1, 21 ticks bring the effect to frame 22 and the 22nd tick finishes the
    // growth.
    if (birth_effect->currentFrame() < kBirthFrames) {
        birth_effect->nextFrame();
        followGrowth(growing);
        return;
    }
    finishGrowth();
}

void Taptree::followGrowth(const MovieClip& growing) {
    // The slots sway with _in, so the growth clip's origin is converted into this clip's
    // coordinates again on each tick.
    const Point place = globalToLocal(growing.localToGlobal({0, 0}));
    birth_effect->setX(place.x);
    birth_effect->setY(place.y);
}

void Taptree::gold_change() { setWood(2); }

void Taptree::normal_change() { setWood(1); }

void Taptree::setWood(int frame) {
    for (int32_t i = 1; i <= max_tree; ++i)
        if (wood[at(i)]) wood[at(i)]->gotoAndStop(frame);
}

void Taptree::new_set(int32_t no) { remember(no, 1); }

void Taptree::rank_up_set(int32_t no, int32_t rank) {
    if (rank > kStages) return;
    remember(no, rank);
}

void Taptree::remember(int32_t no, int32_t rank) {
    if (!isJewel(no) || rank < 1 || !houseki_bitmap[at(no)]) return;
    // There is room for one growth, so an earlier one gets its final picture before it is
    // overwritten.
    finishGrowth();
    update_no = no;
    update_rank = rank;
    houseki_birthFlg = 0;
}

void Taptree::finishGrowth() {
    if (update_no == 0) return;
    if (houseki_bitmap[at(update_no)]) houseki_bitmap[at(update_no)]->setBitmapData(picture(update_no, update_rank));
    // A growth that was remembered but not started has shown no clip, so there is nothing to hide.
    if (houseki_birthFlg == 1) stageClip(update_no, update_rank)->setVisible(false);
    birth_effect->setVisible(false);
    update_no = 0;
    update_rank = 0;
    houseki_birthFlg = 0;
}

void Taptree::houseki_birth_anim_set() {
    if (update_no == 0) return;
    MovieClip& growing = *stageClip(update_no, update_rank);
    growing.setVisible(true);
    growing.gotoAndStop(2);
    birth_effect->gotoAndStop(1);
    birth_effect->setVisible(true);
    followGrowth(growing);
    houseki_birthFlg = 1;
    Main::getInstance()->soundMaster->playSE("birth");
}

// Clearing the counters makes later play_loop calls do nothing, and the emptied lists make _set
// and remember return early.
void Taptree::_delete() {
    _in->stop();
    _center->stop();
    tap_flg = 0;
    update_no = 0;
    update_rank = 0;
    houseki_birthFlg = 0;
    houseki.fill(nullptr);
    houseki_bitmap.fill(nullptr);
    wood.fill(nullptr);
}

}  // namespace tnd
