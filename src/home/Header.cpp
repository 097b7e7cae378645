/*
 * Runs the top strip from the scene's ticks, the video wait kept in the save record and presses on
 * the help buttons. onArtReady must come first, since it resolves the part pointers the other
 * methods use; _set then loads back_time and max_hun before play_loop compares them. The video
 * button moves through mireruFlg from counting down to coming in to ready, and douga_reset sends
 * it back. Help is a round trip: _toHelp asks the scene, _help_ok prepares the popup, help_open
 * shows it, and _toNext closes it and tells the scene.
 */
#include "home/Header.h"

#include <algorithm>
#include <cmath>

#include "core/GameConstants.h"
#include "core/RecordKeys.h"
#include "economy/KUtil.h"
#include "economy/Pro.h"
#include "engine/art/ArtParts.h"
#include "engine/display/PointerEvent.h"
#include "engine/display/TextField.h"
#include "home/GameTypeScene.h"
#include "home/LogList.h"
#include "input/MyClickManager.h"
#include "shell/Main.h"
#include "shell/SceneController.h"
#include "sound/SoundMaster.h"

namespace tnd {

namespace {

std::string twoDigits(int32_t n) {
    return (n < 10 ? "0" : "") + std::to_string(n);
}

// The cast gives null when the parent scene is not a play scene, so callers test the result before
// using it.
GameTypeScene* sceneOf(const DisplayObject* node) {
    return dynamic_cast<GameTypeScene*>(Main::getInstance()->sceneController->getParentScene(node));
}

}  // namespace

void Header::onArtReady() {
    point_bar = requirePart<MovieClip>(*this, "point_bar");
    point_text = requirePart<TextField>(*this, "point_bar.point_text");
    byoukakutoku = requirePart<MovieClip>(*this, "point_bar.byoukakutoku");
    byou = requirePart<TextField>(*this, "point_bar.byoukakutoku._in.byou");
    douga = requirePart<MovieClip>(*this, "douga");
    dougaIn = requirePart<MovieClip>(*this, "douga._in");
    dougaReady = &findPart(*this, "douga._in.ready");
    dougaWait = &findPart(*this, "douga._in.wait");
    dougaTime = &findPart(*this, "douga._in._time");
    dougaMin = requirePart<TextField>(*this, "douga._in._time._min");
    dougaSec = requirePart<TextField>(*this, "douga._in._time._sec");
    help = requirePart<MovieClip>(*this, "help");
    help_pop = requirePart<MovieClip>(*this, "help_pop");
    page = requirePart<MovieClip>(*this, "help_pop.page");
    toNext = requirePart<MovieClip>(*this, "help_pop.toNext");
    for (int i = 1; i <= 3; ++i)
        baburu_text[i] = requirePart<TextField>(*this, "help_pop.page.baburu_text_" + std::to_string(i));
    tuto = requirePart<MovieClip>(*this, "tuto");
    tuto_mes = requirePart<TextField>(*this, "tuto.tuto_mes");
    tutoBox = &findPart(*this, "tuto.box");
    log_list = requirePart<LogList>(*this, "log_list");
    debug_text = &findPart(*this, "debug_text");
    debug_douga = &findPart(*this, "debug_douga");

    Main* main = Main::getInstance();
    // 1. At the origin, taking no presses itself; the strip follows the top
    // edge of tall screens.
    setX(0);
    setY(0);
    setMouseEnabled(false);
    // The surplus height is split: a display 100 units taller than the stage moves these five
    // parts up by 50, while help_pop is placed on its own at 25.
    const double extra = main->displayHeight - Main::stageHeight;
    for (DisplayObject* part : {static_cast<DisplayObject*>(point_bar), static_cast<DisplayObject*>(douga),
                                static_cast<DisplayObject*>(log_list), static_cast<DisplayObject*>(help),
                                static_cast<DisplayObject*>(tuto)})
        part->setY(part->y() - extra / 2);
    // 2. Only the video button itself takes presses.
    point_bar->setMouseEnabled(false);
    point_bar->setMouseChildren(false);
    douga->setMouseChildren(false);
    help->setMouseChildren(false);
    // 3, 4. The points; the per-second pop at rest.
    point_update(main->pro->shoji_point);
    byoukakutoku->gotoAndStop(kByouRest);
    // 5. The effect log.
    log_list->setMouseEnabled(false);
    log_list->setMouseChildren(false);
    // 6. The help popup, parked; of its parts only toNext takes presses.
    help_pop->setX(game::parkedX);
    help_pop->setY(extra / 4);
    help_pop->setVisible(false);
    help_pop->setMouseEnabled(false);
    page->setMouseEnabled(false);
    page->setMouseChildren(false);
    toNext->setMouseChildren(false);
    page->gotoAndStop(1);
    toNext->gotoAndStop(1);
    // 7. The bubble descriptions.
    baburu_text_update();
    // 8. The tutorial box, empty; the debug parts hidden.
    tutoMesY = tuto_mes->y();
    tutoMesH = tuto_mes->boxHeight();
    // Must follow the two reads above: setTutoMessage moves the text relative to tutoMesY, so a
    // position read after it could already include a lift.
    setTutoMessage("");
    tuto->setMouseEnabled(false);
    tuto->setMouseChildren(false);
    debug_text->setVisible(false);
    debug_douga->setVisible(false);
    dougaIn->gotoAndStop(1);
}

void Header::_set(double playTimer, int32_t scene) {
    Main* main = Main::getInstance();
    myScene = scene;
    // This only hides the button. _tuto_end shows it again, as does closing the help once the
    // tutorial flag is set.
    if (!videoAllowed()) douga->setVisible(false);

    max_hun = Main::douga_minutes;
    mireruFlg = 0;
    back_time = main->saveData().get(rec::douga_backTime);
    MyClickManager& clicks = *main->myClickManager;
    // Removed before it is added, so that calling _set again does not leave the help button with
    // two listeners.
    clicks.removeEventListener(help);
    clicks.addEventListener(help, [this](PointerEvent& e) { _toHelp(e); });

    const double e = elapsed(playTimer);
    // Not a number (never rewarded) is not below the wait either.
    if (!(e < max_hun)) {
        showAvailable();
        return;
    }
    const auto [min, sec] = remaining(e);
    showDougaLook(kCountdownLook);
    dougaMin->setText(twoDigits(min));
    dougaSec->setText(twoDigits(sec));
    // Remembered so that play_loop rewrites the digits only when the shown time differs from this
    // one.
    back_sec = sec;
    back_min = min;
}

void Header::play_loop(double playTimer, double autoCnt, int32_t allupCnt) {
    _log_loop(autoCnt, allupCnt);
    if (mireruFlg == 0) {
        // While the wait runs, the face steps in one frame a tick and holds on frame 7; frames 8
        // to 11 are kept for its way out.
        if (dougaIn->currentFrame() < douga_anim_max) dougaIn->nextFrame();
        const double e = elapsed(playTimer);
        if (e < max_hun) {
            const auto [min, sec] = remaining(e);
            if (sec != back_sec) {
                dougaSec->setText(twoDigits(sec));
                if (min != back_min) {
                    dougaMin->setText(twoDigits(min));
                    back_min = min;
                }
            }
            back_sec = sec;
            return;
        }
        // Time is up: the countdown face goes out, then the available face comes in.
        if (dougaIn->currentFrame() < douga_anim_end) {
            dougaIn->nextFrame();
            return;
        }
        // Puts the inner clip on frame 2, so the branch below needs five ticks to reach frame 7
        // and a sixth to set mireruFlg to 2. In that state neither branch runs, and the button
        // stays as it is until douga_reset or _set.
        showAvailable();
    } else if (mireruFlg == 1) {
        if (dougaIn->currentFrame() < douga_anim_max) {
            dougaIn->nextFrame();
            return;
        }
        mireruFlg = 2;
    }
}

void Header::_log_loop(double autoCnt, int32_t allupCnt) { log_list->_play_loop(autoCnt, allupCnt); }

double Header::elapsed(double playTimer) {
    // With back_time 5000 and playTimer 3000 the reward moves to 3000 and the result is 0. A NaN
    // back_time fails this comparison, so it is neither replaced nor saved, and the subtraction
    // below passes the NaN on to the callers.
    if (playTimer < back_time) {
        back_time = playTimer;
        Main::getInstance()->saveData().set(rec::douga_backTime, playTimer);
    }
    return playTimer - back_time;
}

// Expects an elapsed time below max_hun, which both callers check first. Both parts are cut, not
// rounded: with a wait of 1200000 ms and 65500 elapsed, 1134.5 seconds are left, giving 18 and 54.
// During the last second the result is 0 and 0.
std::pair<int32_t, int32_t> Header::remaining(double elapsedMs) const {
    const double rest = (max_hun - elapsedMs) / 1000;
    return {int32_t(rest / 60), int32_t(std::fmod(rest, 60))};
}

void Header::showDougaLook(int frame) {
    douga->gotoAndStop(frame);
    const bool counting = frame == kCountdownLook;
    dougaReady->setVisible(!counting);
    dougaWait->setVisible(counting);
    dougaTime->setVisible(counting);
}

void Header::showAvailable() {
    mireruFlg = 1;
    showDougaLook(kAvailableLook);
    dougaIn->gotoAndStop(2);
}

// Needs max_hun from _set. The full wait is written at once, 1200000 / 60000 giving "20" and "00",
// and back_min and back_sec are set to match, so the next tick that computes 19:59 sees both as
// changed and rewrites them.
void Header::douga_reset(double playTimer) {
    Main::getInstance()->saveData().set(rec::douga_backTime, playTimer);
    back_time = playTimer;
    mireruFlg = 0;
    showDougaLook(kCountdownLook);
    back_min = int32_t(max_hun / 60000);
    dougaMin->setText(twoDigits(back_min));
    dougaSec->setText("00");
    back_sec = 0;
}

void Header::point_update(double points) {
    Pro& pro = *Main::getInstance()->pro;
    pro.shoji_point = points;
    // appendMoneyString adds to the end of the string, so without this the new amount would follow
    // the old one.
    pointHtml.clear();
    pro.appendMoneyString(points, pointHtml);
    point_text->setHtmlText(pointHtml);
}

void Header::get_one_seconds(double amount) {
    // Restarts the pop from its first frame, even if the previous one is still moving.
    byoukakutoku->gotoAndPlay(1);
    byouHtml = "+";
    Main::getInstance()->pro->appendMoneyString(amount, byouHtml);
    byou->setHtmlText(byouHtml);
}

// Fills only gem_setsumei; the text fields receive the strings in _help_ok. A bonus that changes
// while the popup is open therefore shows at the next opening. The auto bonus is divided by 60 to
// turn taps per minute into taps per second: 600 reads as 10.
void Header::baburu_text_update() {
    const Pro& pro = *Main::getInstance()->pro;
    gem_setsumei[1] = "잼 버블... 터치×" + KUtil::numberFormatJP_check(pro.baburu_gem) + "배의 잼을 획득";
    gem_setsumei[2] = "오토 버블... 1분간 오토 터치(" + KUtil::numberFormatJP_check(pro.baburu_auto / 60) + "터치/초)";
    gem_setsumei[3] = "골드 버블... 30초간 잼의 생산률이 " + KUtil::numberFormatJP_check(pro.baburu_super) + "배";
}

std::string Header::tutoMessage(int32_t stat) const {
    const std::vector<std::string>& mes = Main::getInstance()->pro->tutorial_mes;
    // An index past the end of the table gives an empty string instead of reading out of bounds.
    auto entry = [&mes](size_t n) { return n < mes.size() ? mes[n] : std::string(); };
    switch (stat) {
    case 1: return entry(2);
    case 2: return entry(3);
    case 3: return entry(4) + "\r" + entry(5);
    // The entries do not run in step with the states: state 4 takes entry 7 and state 5 takes
    // entry 6.
    case 4: return entry(7);
    case 5: return entry(6);
    case 6: return entry(8) + "\r" + entry(9);
    default: return {};
    }
}

// Has to be called every tick. A new state first lowers the opacity by 0.05 a call, about 20 calls
// from full; only at zero or below is the text swapped, and the following calls raise it again.
void Header::_tuto_loop(int32_t stat) {
    if (stat != tutoStat) {
        if (tuto->alpha() > 0) {
            tuto->setAlpha(tuto->alpha() - kTutoFade);
            return;
        }
        tutoStat = stat;
        setTutoMessage(tutoMessage(stat));
        return;
    }
    if (tuto->alpha() <= 1) tuto->setAlpha(tuto->alpha() + kTutoFade);
}

// tutoStat keeps its value, so later _tuto_loop calls with the same state do not bring a cleared
// message back.
void Header::_tuto_end(int32_t del_flg) {
    if (del_flg == 1) {
        setTutoMessage("");
        tutoFlg = 1;
    }
    douga->setVisible(true);
}

void Header::setTutoMessage(const std::string& text) {
    tuto_mes->setText(text);
    // The box shows only with a message; a single line sits in its middle.
    tutoBox->setVisible(!text.empty());
    // The height is read after setText, so it belongs to the new message. In a box 60 high, text
    // 30 high moves down by 15; text that fills or exceeds the box gives 0, so it never rises
    // above its place in the art.
    const double lift = text.empty() ? 0 : std::max(0.0, (tutoMesH - tuto_mes->textHeight()) / 2);
    tuto_mes->setY(tutoMesY + lift);
}

void Header::_help_ok() {
    Main* main = Main::getInstance();
    // Lets the next help_open through; its guard ignores further calls until this is 0 again.
    openFlg = 0;
    main->soundMaster->playSE("houchipop");
    help_page = 1;
    page->gotoAndStop(1);
    toNext->gotoAndStop(1);
    for (int i = 1; i <= 3; ++i) baburu_text[i]->setText(gem_setsumei[i]);
    MyClickManager& clicks = *main->myClickManager;
    clicks.removeEventListener(toNext);
    clicks.addEventListener(toNext, [this](PointerEvent& e) { _toNext(e); });
    help_pop->setMouseChildren(true);
    showStrip(false);
    douga->setVisible(false);
}

void Header::help_open() {
    if (openFlg == 1) return;
    openFlg = 1;
    help_pop->setX(0);
    help_pop->setVisible(true);
}

void Header::_toHelp(PointerEvent&) {
    if (GameTypeScene* scene = sceneOf(this)) scene->help_open();
}

void Header::_toNext(PointerEvent&) {
    Main* main = Main::getInstance();
    main->soundMaster->playSE("ok");
    // One button serves both pages: the first press turns to page 2 and keeps the listener, the
    // second closes the popup.
    if (help_page == 1) {
        page->gotoAndStop(2);
        toNext->gotoAndStop(2);
        help_page = 2;
        return;
    }
    help_pop->setX(game::parkedX);
    help_pop->setVisible(false);
    main->myClickManager->removeEventListener(toNext);
    showStrip(true);
    // Asked again here because the strip returns during the tutorial too, when the video button
    // has to stay hidden.
    if (videoAllowed()) douga->setVisible(true);
    openFlg = 0;
    // Told last, so the scene finds the strip restored and openFlg already 0.
    if (GameTypeScene* scene = sceneOf(this)) scene->help_close();
}

// The video button is left out because its return also depends on the tutorial flag; _help_ok and
// _toNext handle it themselves.
void Header::showStrip(bool shown) {
    for (DisplayObject* part : {static_cast<DisplayObject*>(log_list), static_cast<DisplayObject*>(point_bar),
                                static_cast<DisplayObject*>(help), static_cast<DisplayObject*>(tuto)})
        part->setVisible(shown);
}

bool Header::videoAllowed() const {
    return Main::getInstance()->saveData().get(rec::tutorial_flg) != 0;
}

void Header::_wide_start() { setVisible(true); }

void Header::_wide_stop() { setVisible(false); }

// Both listeners hold a pointer to this header, so they must go before it does. toNext is included
// for a scene left with the help still open.
void Header::_delete() {
    MyClickManager& clicks = *Main::getInstance()->myClickManager;
    clicks.removeEventListener(help);
    clicks.removeEventListener(toNext);
}

}  // namespace tnd
