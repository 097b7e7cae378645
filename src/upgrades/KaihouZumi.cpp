#include "upgrades/KaihouZumi.h"

#include <algorithm>
#include <cmath>

#include "core/GameConstants.h"
#include "economy/Pro.h"
#include "engine/art/ArtParts.h"
#include "engine/display/TextField.h"
#include "shell/Main.h"
#include "upgrades/BonusIcons.h"

namespace tnd {

void KaihouZumi::onArtReady() {
    waku = &findPart(*this, "waku");
    shosai = requirePart<DisplayObjectContainer>(*this, "shosai");
    kouka1 = requirePart<MovieClip>(*shosai, "kouka1");
    kouka2 = requirePart<MovieClip>(*shosai, "kouka2");
    setsumei = requirePart<TextField>(*shosai, "setsumei");
    half_width = static_cast<int32_t>(width() / 2);
    // Parked beside the list with its top at the list's top, so that the
    // hidden bubble never widens the scroll range.
    setX(width());
    setY(height());
    setScaleX(1);
    setScaleY(1);
    setMouseEnabled(false);
    setMouseChildren(false);
    showParts(false);
}

void KaihouZumi::showParts(bool shown) {
    waku->setVisible(shown);
    shosai->setVisible(shown);
}

void KaihouZumi::target_set(const DisplayObject& frame, int32_t p) {
    if (now_no == p && state != 0) {
        _del();
        return;
    }
    Pro& pro = *Main::getInstance()->pro;
    now_no = p;
    showParts(true);
    const BonusPlace& bonus = pro.bonus_array[static_cast<size_t>(p)];
    showBonusIcons(*kouka1, *kouka2, bonus.type);
    setsumei->setText(pro.shosai_mes(bonus.type, bonus.ordinal));
    startX = frame.x();
    startY = frame.y();
    setX(startX);
    setY(startY);
    // Settles above the planet, whole on the stage however near an edge it lies.
    const double lo = 1.5 * half_width;
    const double hi = game::stageWidth - 1.5 * half_width;
    targetX = std::clamp(frame.x(), lo, std::max(lo, hi));
    targetY = frame.y() - frame.height() / 2;
    angle = std::atan2(startY - targetY, startX - targetX);
    distance = static_cast<int32_t>(std::hypot(startX - targetX, startY - targetY));
    setScaleX(0.1);
    setScaleY(0.1);
    state = 1;
}

void KaihouZumi::_del() {
    if (state == 0) return;
    angle = std::atan2(y() - startY, x() - startX);
    distance = static_cast<int32_t>(std::hypot(x() - startX, y() - startY));
    now_no = 0;
    state = 3;
}

void KaihouZumi::_play_loop() {
    if (state == 1) {
        distance = static_cast<int32_t>(distance * kSettle);
        setX(targetX + distance * std::cos(angle));
        setY(targetY + distance * std::sin(angle));
        const double s = std::min(1.0, scaleX() + kGrow);
        setScaleX(s);
        setScaleY(s);
        if (s >= 1 && distance == 0) state = 2;
        return;
    }
    if (state != 3) return;
    distance = static_cast<int32_t>(distance * kSettle);
    setX(startX + distance * std::cos(angle));
    setY(startY + distance * std::sin(angle));
    const double s = scaleX() - kGrow;
    setScaleX(std::max(s, 0.1));
    setScaleY(std::max(s, 0.1));
    if (s > kGrow) return;
    showParts(false);
    state = 0;
}

}  // namespace tnd
