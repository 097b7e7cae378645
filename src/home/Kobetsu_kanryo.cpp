/*
 * Presents the result of a purchase as values before and after, with lights and sounds timed by
 * the frame of `_in`. `_set` fills it in and resets the progress flags; `_play_loop` then advances
 * one frame per tick and fires each cue once. `close_flg` carries the state: 0 while shown, 1
 * after OK, 2 when parked. OK only requests the closing, and the next tick parks the clip and
 * returns true.
 */
#include "home/Kobetsu_kanryo.h"

#include <string>
#include <vector>

#include "core/GameConstants.h"
#include "economy/KUtil.h"
#include "engine/art/ArtParts.h"
#include "engine/display/Bitmap.h"
#include "engine/display/MovieClip.h"
#include "engine/display/TextField.h"
#include "home/CentrePicture.h"
#include "input/MyClickManager.h"
#include "shell/BitmapDataMaster.h"
#include "shell/Main.h"
#include "sound/SoundMaster.h"

namespace tnd {

void Kobetsu_kanryo::onArtReady() {
    _in = requirePart<MovieClip>(*this, "_in");
    toOk = requirePart<MovieClip>(*this, "toOk");
    icon_ = requirePart<MovieClip>(*_in, "icon");
    lvText_ = requirePart<TextField>(*_in, "_lv_text");
    beforeText_ = requirePart<TextField>(*_in, "before_point.kingaku");
    beforeTani_ = requirePart<TextField>(*_in, "before_point.kingaku_tani");
    afterText_ = requirePart<TextField>(*_in, "after_point.kingaku");
    afterTani_ = requirePart<TextField>(*_in, "after_point.kingaku_tani");
    for (int32_t i = 1; i <= lights; ++i) {
        MovieClip* light = requirePart<MovieClip>(*_in, "light" + std::to_string(i));
        // Lights and rays are stored under the numbers in their part names, starting at 1, so
        // index 0 is not filled.
        light_[static_cast<size_t>(i)] = light;
        for (int32_t p = 1; p <= raysPerLight; ++p)
            rays_[static_cast<size_t>(i)][static_cast<size_t>(p)] = requirePart<MovieClip>(*light, "_in" + std::to_string(p));
    }
    gauge_ = std::make_shared<Bitmap>();
    requirePart<DisplayObjectContainer>(*_in, "miniGauge")->addChild(gauge_);
    setX(game::parkedX);
    setVisible(false);
    _in->gotoAndStop(anim_start);
    _in->setMouseEnabled(false);
    _in->setMouseChildren(false);
    findPart(*this, "dummy").setMouseEnabled(false);
    close_flg = 2;
}

void Kobetsu_kanryo::_set(int32_t no, int32_t patan, double before, double after, int32_t lv) {
    Main& main = *Main::getInstance();
    const std::vector<std::string> b = KUtil::numberFormat(before);
    const std::vector<std::string> a = KUtil::numberFormat(after);
    beforeText_->setText(b[1]);
    beforeTani_->setText(b[2]);
    afterText_->setText(a[1]);
    afterTani_->setText(a[2]);
    get_no = no;
    get_patan = patan;
    icon_->gotoAndStop(no);
    lvText_->setText("Lv " + std::to_string(lv));
    gauge_->setBitmapData(main.bitmapDataMaster->mini_gauge_mask(lv % game::rank_up));
    centre(*gauge_);
    // The lights that the last result put out burn again.
    for (int32_t i = 1; i <= lights; ++i) light_[static_cast<size_t>(i)]->gotoAndStop(1);
    setX(0);
    setVisible(true);
    _in->gotoAndStop(anim_start);
    MyClickManager& clicks = *main.myClickManager;
    clicks.removeEventListener(toOk);
    clicks.addEventListener(toOk, [this](PointerEvent&) { _toOk(); });
    toOk->setVisible(false);
    setMouseChildren(true);
    main.soundMaster->playSE("buy");
    close_flg = 0;
    wave = 0;
    // Without this reset a second result would play no sounds and accept OK from its first frame.
    kekka_ = kira_ = okShown_ = false;
}

// Goes on returning true for as long as the popup is closed, not just on the tick that closes it.
bool Kobetsu_kanryo::_play_loop() {
    if (close_flg == 2) return true;
    if (close_flg == 1) {
        park();
        return true;
    }
    Main& main = *Main::getInstance();
    // Read before the advance, so the cues below compare with the frame shown up to now, not the
    // one just stepped to.
    const int32_t f = _in->currentFrame();
    if (f < anim_end) _in->nextFrame();
    // The bound is tested first, so `waveFrames` is not read past its end. If several thresholds
    // have passed, the waves catch up one per tick.
    if (wave < static_cast<int32_t>(waveFrames.size()) && f >= waveFrames[static_cast<size_t>(wave)]) {
        // One wave a tick: its five lights take the jewel's colour.
        for (int32_t i = wave * lightsPerWave + 1; i <= (wave + 1) * lightsPerWave; ++i)
            for (int32_t p = 1; p <= raysPerLight; ++p) rays_[static_cast<size_t>(i)][static_cast<size_t>(p)]->gotoAndStop(get_no);
        ++wave;
    }
    // The chain fires at most one cue per tick and in fixed order, so OK cannot appear before both
    // sounds have started. The frame stops at `anim_end`, so each threshold must lie below it, or
    // its cue and the later ones would not come.
    if (!kekka_ && f > kekkaAfter) {
        kekka_ = true;
        main.soundMaster->playSE("kekka");
    } else if (kekka_ && !kira_ && f > kiraAfter) {
        kira_ = true;
        main.soundMaster->playSE("kira");
    } else if (kira_ && !okShown_ && f > okAfter) {
        okShown_ = true;
        toOk->setVisible(true);
    }
    return false;
}

void Kobetsu_kanryo::_toOk() {
    // A second press, or one before the button is shown, does nothing.
    if (close_flg != 0 || !okShown_) return;
    Main::getInstance()->soundMaster->playSE("ok");
    for (int32_t i = 1; i <= lights; ++i) light_[static_cast<size_t>(i)]->gotoAndStop(2);
    setMouseChildren(false);
    close_flg = 1;
}

// Also serves `_delete`, where it may meet a popup that is open or already parked; the Main test
// covers a call when none exists.
void Kobetsu_kanryo::park() {
    setX(game::parkedX);
    setVisible(false);
    if (Main* main = Main::getInstance()) main->myClickManager->removeEventListener(toOk);
    close_flg = 2;
}

void Kobetsu_kanryo::_delete() { park(); }

}  // namespace tnd
