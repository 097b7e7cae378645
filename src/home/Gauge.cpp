#include "home/Gauge.h"

#include <cmath>
#include <limits>

#include "economy/Pro.h"
#include "engine/art/ArtParts.h"
#include "engine/display/Bitmap.h"
#include "engine/display/TextField.h"
#include "shell/BitmapDataMaster.h"
#include "shell/Main.h"

namespace tnd {

namespace {

// A cycle shorter than this is completed more than once a second.
constexpr double kFastCycleMs = 1000;

std::string twoDigits(int32_t v) {
    return v <= 9 ? "0" + std::to_string(v) : std::to_string(v);
}

}  // namespace

void Gauge::onArtReady() {
    _in1 = requirePart<DisplayObjectContainer>(*this, "_in1");
    timer = requirePart<TextField>(*this, "timer");
    stop();
}

void Gauge::_set(int32_t no, double, double) {
    myNo = no;
    bunkatsu = BitmapDataMaster::bunkatsu;
    time_set();
    if (byousu <= 0) return;
    if (!bar_) {
        bar_ = std::make_shared<Bitmap>();
        _in1->addChild(bar_);
    }
    shownStep_ = -1;
    showStep(kStartStep);
    if (const std::shared_ptr<BitmapData>& picture = bar_->bitmapData()) {
        bar_->setX(-picture->unitWidth() / 2);
        bar_->setY(-picture->unitHeight() / 2);
    }
}

void Gauge::time_set() {
    if (myNo < 1 || myNo > game::maxHouseki) return;
    before_max_byousu = max_byousu;
    before_byou_bairitsu = byou_bairitsu;
    max_byousu = Main::getInstance()->pro->houseki_sec(myNo);
    byou_bairitsu = max_byousu > 0 ? 1000 / max_byousu : 0;
    // The negated test also takes a NaN cycle of bad data as a fast one.
    if (!(max_byousu >= kFastCycleMs)) {
        byousu = 0;
        gotoAndStop(2);
        timer->setText("00:00");
        _in1->setVisible(false);
        return;
    }
    byousu = toInt32Saturated(std::floor(max_byousu / 1000));
}

void Gauge::_play_loop(double elapsedMs) {
    _play_loop(toInt32Saturated(elapsedMs));
}

void Gauge::_play_loop(int32_t elapsedMs) {
    if (byousu <= 0) return;
    const double elapsed = elapsedMs;
    int32_t remaining = 0;
    int32_t step = bunkatsu - 1;
    // An elapsed time at or beyond the cycle (the tick that completes it, an
    // absence, a resume, a rank-up that halved the cycle) shows a full bar
    // and no time left, never a negative time.
    if (elapsed < max_byousu) {
        remaining = toInt32Saturated((max_byousu - elapsed) * 0.001) + 1;
        step = toInt32Saturated(elapsed / max_byousu * 100) % 100;
    }
    showStep(step);
    if (remaining == nokori) return;
    nokori = remaining;
    timer->setText(timeText(remaining));
}

std::string Gauge::time_max(int32_t kind) const {
    const double cycle = kind == 1 ? before_max_byousu : max_byousu;
    return timeText(toInt32Saturated(std::floor(cycle / 1000)));
}

int32_t Gauge::toInt32Saturated(double value) {
    if (std::isnan(value)) return 0;
    if (value >= static_cast<double>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    if (value <= static_cast<double>(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

std::string Gauge::timeText(int32_t seconds) {
    if (seconds < 0) seconds = 0;
    return twoDigits(seconds / 60) + ":" + twoDigits(seconds % 60);
}

void Gauge::showStep(int32_t step) {
    if (!bar_ || step == shownStep_) return;
    shownStep_ = step;
    // A negative step (a clock set back) is the empty bar.
    bar_->setBitmapData(Main::getInstance()->bitmapDataMaster->gauge_mask(step));
}

}  // namespace tnd
