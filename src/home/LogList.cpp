/*
 * Keeps the log lines in order by their myNo, which is separate from the slot a line occupies in
 * lines_. New lines enter through insertAt, finished ones leave in _play_loop, and placeLines then
 * turns positions into y. The used positions stay gapless from 1, which insertAt relies on to find
 * a free line.
 */
#include "home/LogList.h"

#include <string>

#include "economy/Pro.h"
#include "engine/art/ArtParts.h"
#include "engine/system/Clock.h"
#include "home/LogData.h"
#include "shell/Main.h"

namespace tnd {

void LogList::onArtReady() {
    for (int32_t i = 1; i <= kLines; ++i)
        lines_[static_cast<size_t>(i)] = requirePart<LogData>(*this, "log" + std::to_string(i));
    lineHeight_ = lines_[1]->height();
    setMouseEnabled(false);
    setMouseChildren(false);
    _reset_text();
}

void LogList::_reset_text() {
    const Pro& pro = *Main::getInstance()->pro;
    const std::string autoText = pro._auto_text_get_log();
    const std::string goldText = pro._gold_text_get();
    // The rate is handed over per second: a baburu_auto of 300 gives 5.
    for (int32_t i = 1; i <= kLines; ++i) line(i)->setTexts(autoText, goldText, pro.baburu_auto / 60);
}

int32_t LogList::belowBubbleLines() const {
    int32_t p = 1;
    for (int32_t i = 1; i <= kLines; ++i)
        if (line(i)->myNo > 0 && (line(i)->_autoFlg == 1 || line(i)->_goldFlg == 1)) ++p;
    return p;
}

LogData* LogList::insertAt(int32_t p) {
    for (int32_t i = 1; i <= kLines; ++i) {
        LogData* l = line(i);
        // Free lines have position 0 and p is at least 1, so they are skipped. With a full list
        // and p 2, positions 2..8 become 3..9, and the line at 9 is cleared for reuse.
        if (l->myNo < p) continue;
        l->tsuika_change();
        if (l->myNo > kLines) l->clear();
    }
    for (int32_t i = 1; i <= kLines; ++i)
        if (line(i)->myNo == 0) return line(i);
    return nullptr;
}

void LogList::_create_baburu_log(int32_t kind) {
    if (kind != 2 && kind != 3) return;
    for (int32_t i = 1; i <= kLines; ++i) {
        LogData* l = line(i);
        // A line that is fading out still holds its flag, so it is revived instead of a second one
        // being added.
        if (l->myNo > 0 && (kind == 2 ? l->_autoFlg : l->_goldFlg) == 1) {
            l->_baburu_update(kind);
            return;
        }
    }
    const int32_t p = belowBubbleLines();
    if (LogData* l = insertAt(p)) l->_baburu_set(kind, p);
    placeLines();
}

void LogList::create_log(int32_t no, int32_t patan) {
    const int32_t p = belowBubbleLines();
    if (LogData* l = insertAt(p)) l->_set(no, patan, p, Main::getInstance()->platform.clock.getTimer());
    placeLines();
}

void LogList::_play_loop(double autoCnt, int32_t allupCnt) {
    const int32_t now = Main::getInstance()->platform.clock.getTimer();
    bool moved = false;
    for (int32_t i = 1; i <= kLines; ++i) {
        LogData* l = line(i);
        if (l->myNo <= 0 || !l->play_loop(now, autoCnt, allupCnt)) continue;
        // clear sets myNo to 0, so the position is saved first to tell which lines move up. Slots
        // do not shift, so the loop still ticks each line at most once.
        const int32_t gone = l->myNo;
        l->clear();
        for (int32_t j = 1; j <= kLines; ++j)
            if (line(j)->myNo > gone) --line(j)->myNo;
        moved = true;
    }
    if (moved) placeLines();
}

void LogList::placeLines() {
    for (int32_t i = 1; i <= kLines; ++i) {
        LogData* l = line(i);
        if (l->myNo >= 1 && l->myNo <= kLines) l->setY(lineHeight_ * (l->myNo - 1));
    }
}

}  // namespace tnd
