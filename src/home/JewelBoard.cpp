// STUB (scene branch only).
#include "home/JewelBoard.h"
#include "core/Record.h"
#include "economy/Pro.h"
#include "engine/art/ArtParts.h"
#include "home/Gauge.h"
#include "save/MyFileObject.h"
#include "shell/Main.h"
namespace tnd {
void JewelBoard::onArtReady() {
    lvup = requirePart<MovieClip>(*this, "lvup");
    _houseki = requirePart<MovieClip>(*this, "_houseki");
    gauge = requirePart<Gauge>(*this, "gauge");
}
void JewelBoard::_set(int32_t no, int32_t lv, double) {
    Pro& pro = *Main::getInstance()->pro;
    myNo = no; now_lv = lv; openPoint = pro.houseki_open(no);
    now_rank = kaihouFlg == 1 ? lv / 20 + 1 : 0;
    nowExp = pro.lvup_kakaku(no, lv);
}
bool JewelBoard::lvUpJewel() {
    Main& main = *Main::getInstance();
    ++now_lv;
    main.saveData().list(rec::lv).at(static_cast<size_t>(myNo)) = now_lv;
    main.so->flush();
    nowExp = main.pro->lvup_kakaku(myNo, now_lv);
    if (now_lv % 20 == 0) { now_rank = now_lv / 20 + 1; return true; }
    return false;
}
void JewelBoard::kaihou() { kaihouFlg = 1; now_rank = now_lv / 20 + 1; click_check = 0; nowExp = Main::getInstance()->pro->lvup_kakaku(myNo, now_lv); }
}  // namespace tnd
