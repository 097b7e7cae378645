/*
 * Runs one log line through fade-in, display and fade-out. _set or _baburu_set starts it
 * transparent, and play_loop then moves it on each tick. While endFlg is 0 the line follows its
 * counter or its age; once endFlg is 1 it fades until play_loop returns true. The owner then calls
 * clear to free the position.
 */
#include "home/LogData.h"

#include <cmath>

#include "core/GameConstants.h"
#include "engine/art/ArtParts.h"
#include "engine/display/TextField.h"

namespace tnd {

namespace {

constexpr int32_t kBubbleFrame = 2;
constexpr int32_t kItemFrame = 1;
constexpr int32_t kAutoSeconds = 60;
constexpr int32_t kGoldSeconds = 30;
// The extra room the text field keeps past its text.
constexpr double kTextMargin = 20;
// The multiplier of each item (1..5).
constexpr int32_t kItemBairitsu[] = {0, 2, 5, 10, 20, 50};

}  // namespace

void LogData::onArtReady() {
    houseki = requirePart<MovieClip>(*this, "houseki");
    baburu = requirePart<MovieClip>(*this, "baburu");
    bairitsu = requirePart<TextField>(*this, "bairitsu");
    gotoAndStop(kItemFrame);
    setVisible(false);
    shown_.reserve(128);
}

void LogData::setTexts(const std::string& autoText, const std::string& goldText, double autoRate) {
    autoText_ = autoText;
    goldText_ = goldText;
    // play_loop divides by autoMax, so a rate of 0 or less is replaced by 1.
    autoMax = autoRate > 0 ? autoRate : 1;
    shownSec_ = -1;
}

void LogData::begin(int32_t p) {
    myNo = p;
    endFlg = 0;
    setAlpha(0);
    setVisible(true);
}

void LogData::_baburu_set(int32_t kind, int32_t p) {
    begin(p);
    baburu->gotoAndStop(kind);
    // The flags go first because showSeconds, reached through _baburu_update, picks the auto or
    // gold text by _autoFlg.
    _autoFlg = kind == 2 ? 1 : 0;
    _goldFlg = kind == 3 ? 1 : 0;
    _baburu_update(kind);
}

void LogData::_baburu_update(int32_t kind) {
    gotoAndStop(kBubbleFrame);
    // Clearing endFlg also rescues a line that is already fading out: its alpha climbs again from
    // where it stood.
    endFlg = 0;
    shownSec_ = -1;
    showSeconds(kind == 2 ? kAutoSeconds : kGoldSeconds);
    // The width is fitted to the full two-digit time and kept while the seconds run down.
    fitText();
}

void LogData::_set(int32_t no, int32_t patan, int32_t p, int32_t now) {
    begin(p);
    gotoAndStop(kItemFrame);
    houseki->gotoAndStop(no);
    _autoFlg = 0;
    _goldFlg = 0;
    deleteCnt = now;
    // An item number outside 1..5 falls back to item 1, multiplier 2; item 3 gives 10.
    const int32_t item = patan >= 1 && patan <= 5 ? patan : 1;
    shown_ = "의 생산률이 ";
    shown_ += std::to_string(kItemBairitsu[item]);
    shown_ += "배";
    bairitsu->setText(shown_);
    fitText();
}

void LogData::showSeconds(int32_t sec) {
    if (sec == shownSec_) return;
    shownSec_ = sec;
    shown_ = _autoFlg == 1 ? autoText_ : goldText_;
    shown_ += std::to_string(sec);
    shown_ += "초";
    bairitsu->setText(shown_);
}

void LogData::fitText() { bairitsu->setWidth(bairitsu->textWidth() + kTextMargin); }

bool LogData::play_loop(int32_t now, double autoCnt, int32_t allupCnt) {
    const bool bubbleLine = _autoFlg == 1 || _goldFlg == 1;
    if (endFlg == 0) {
        if (alpha() < 1) setAlpha(alpha() + kFade);
        if (_autoFlg == 1) {
            // Taps left become whole seconds: 42 taps at 5 a second show 8.
            showSeconds(static_cast<int32_t>(std::floor(autoCnt / autoMax)));
            if (autoCnt <= 0) endFlg = 1;
        } else if (_goldFlg == 1) {
            showSeconds(allupCnt / game::fps);
            if (allupCnt <= 0) endFlg = 1;
        } else if (now - deleteCnt > kItemLineMs) {
            endFlg = 1;
        }
        return false;
    }
    // Fading out; a bubble line shows no time left.
    if (bubbleLine) showSeconds(0);
    setAlpha(alpha() - kFade);
    if (alpha() > 0) return false;
    setVisible(false);
    return true;
}

void LogData::clear() {
    myNo = 0;
    _autoFlg = 0;
    _goldFlg = 0;
    endFlg = 0;
    setVisible(false);
}

}  // namespace tnd
