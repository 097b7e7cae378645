#include "ads/Ad.h"

#include <cmath>

#include "ads/KoreaAD.h"
#include "engine/display/DisplayObject.h"

namespace tnd {

void Ad::_start(DisplayObject* placeholder) {
    if (dotti == kRectangle && placeholder) {
        const Point at = placeholder->localToGlobal({0, 0});
        adX = static_cast<int32_t>(std::trunc(at.x));
        adY = static_cast<int32_t>(std::trunc(at.y));
        // An empty placeholder (a bare position) keeps the handle's own width.
        const int32_t width = static_cast<int32_t>(std::trunc(placeholder->width()));
        if (width > 0) adW = width;
        if (koreaAD) adLayer = koreaAD->layerOf(*placeholder);
    }
    start_flg = 1;
    chudan_flg = 0;
    show();
}

void Ad::_stop() {
    if (start_flg == 1) hide();
    start_flg = 0;
    chudan_flg = 0;
}

void Ad::_chudan() {
    if (start_flg == 0) return;
    chudan_flg = 1;
    hide();
}

void Ad::_onActive() {
    chudan_flg = 0;
    if (start_flg == 1) show();
}

void Ad::show() {
    if (!koreaAD) return;
    if (dotti == kBanner) koreaAD->admob_start_banner();
    else koreaAD->admob_start_rectangle2(*this, adX, adY, adW);
}

void Ad::hide() {
    if (!koreaAD) return;
    if (dotti == kBanner) koreaAD->admob_stop_banner();
    else koreaAD->admob_stop_rectangle(*this);
}

}  // namespace tnd
