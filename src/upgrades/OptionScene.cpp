/*
 * Builds the options screen, connects its controls and carries the balance in from the saved
 * record and back out to it. onArtReady finds the parts, loads points and boosts, and pays the
 * time away; _start then attaches the per-tick loop, the press handlers and the advertisement.
 * Points go through setShoji_point, which keeps points_ and Pro equal, while gold and auto taps
 * live in fields that reach the record in gamen_idou_shori. houchi_get_money also runs before
 * _start, so it marks an idle popup with houchiFlg and leaves the opening to the tick.
 */
#include "upgrades/OptionScene.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/GameConstants.h"
#include "core/Record.h"
#include "economy/GetPoint.h"
#include "economy/MyUtil.h"
#include "economy/Pro.h"
#include "engine/art/ArtParts.h"
#include "engine/data/Settings.h"
#include "engine/display/Event.h"
#include "engine/display/MovieClip.h"
#include "engine/display/Stage.h"
#include "engine/system/Clock.h"
#include "home/Btn_pop.h"
#include "home/Header.h"
#include "home/Houchi_pop.h"
#include "home/LogList.h"
#include "input/MyClickManager.h"
#include "reward/DougaPop.h"
#include "save/MyFileObject.h"
#include "shell/Main.h"
#include "sound/SoundMaster.h"

namespace tnd {

namespace {

// The music of each musicNo.
const char* const kMusic[] = {"main1", "main2", "main3", "main4", "main5"};
// Must equal the length of kMusic: the wrap in _music_btn relies on it to stay inside the array,
// and onArtReady uses it as the highest frame of music_btn.
constexpr int32_t kTracks = 5;
constexpr int32_t kMusicFadeMs = 1000;

// Sound switch frames.
constexpr int kSoundOn = 1;
constexpr int kSoundOff = 2;

}  // namespace

OptionScene::OptionScene() = default;

// Defined here, where GetPoint is a complete type: the header only forward-declares it, and the
// unique_ptr needs the full type to destroy it.
OptionScene::~OptionScene() = default;

void OptionScene::onArtReady() {
    Main& main = *Main::getInstance();
    Pro& pro = *main.pro;
    Record saved = main.saveData();

    optionAnim1 = requirePart<MovieClip>(*this, "optionAnim1");
    optionAnim2 = requirePart<MovieClip>(*this, "optionAnim2");
    priBtn = requirePart<MovieClip>(*this, "priBtn");
    review_btn = requirePart<MovieClip>(*this, "review_btn");
    ad_450 = requirePart<MovieClip>(*this, "ad_450");
    ad = requirePart<DisplayObjectContainer>(*this, "ad_450.ad");
    _header = requirePart<Header>(*this, "_header");
    pop_btn = requirePart<Btn_pop>(*this, "pop_btn");
    bokashi = requirePart<MovieClip>(*this, "bokashi");
    click_filter = requirePart<MovieClip>(*this, "click_filter");
    douga_rew = requirePart<DougaPop>(*this, "douga_rew");
    houchi_pop = requirePart<Houchi_pop>(*this, "houchi_pop");
    setMouseEnabled(false);

    // 1-2. The two rows of controls and their looks from the record.
    requirePart<MovieClip>(*optionAnim1, "_in")->gotoAndStop(1);
    requirePart<MovieClip>(*optionAnim2, "_in")->gotoAndStop(2);
    // Each _in is put on its frame before the button is looked up inside it: frame 1 for
    // sound_btn, frame 2 for music_btn.
    sound_btn = requirePart<MovieClip>(*optionAnim1, "_in.sound_btn");
    music_btn = requirePart<MovieClip>(*optionAnim2, "_in.music_btn");
    sound_btn->gotoAndStop(saved.get(rec::soundNg) == 0 ? kSoundOn : kSoundOff);
    const int32_t music = saved.get(rec::musicNo);
    // Frames count from 1, so musicNo 0 to 3 gives frames 1 to 4. Everything else, 4 included,
    // gives frame 5, and the next press then leads back to track 0.
    music_btn->gotoAndStop(music >= 0 && music < kTracks - 1 ? music + 1 : kTracks);

    // 3. The controls come in one after the other once the ticks run.
    start_animFlg = 1;
    for (MovieClip* clip : {optionAnim1, optionAnim2, review_btn}) clip->gotoAndStop(1);

    // 4.
    layTallScreen();

    // 5-6. Points, tap value and the boosts from the balance object.
    points_.set(pro.shoji_point);
    myTap_get = pro.myTap_point;
    awa_set_auto = pro.baburu_auto;
    awa_set_seisan = pro.baburu_super;
    // From 16 taps a second upwards, auto taps are paid in groups. With awa_set_auto at 1200 a
    // minute the rate is 20 a second, so a group is floor(20 / 8) = 2 taps, due every 60000 /
    // (1200 / 2) = 100 ms. At 60 a minute it is one tap every 1000 ms.
    one_sec_auto_tap = awa_set_auto / 60 * myTap_get;
    autoTap_one_tap = awa_set_auto / 60;
    autoTap_one_tap = autoTap_one_tap <= 8 ? 1 : std::floor(autoTap_one_tap / 8);
    autoTap_time = 1000 * 60 / (awa_set_auto / autoTap_one_tap);
    restoreBoosts();

    // The blur and the tap blocker wait off the stage.
    bokashi->setMouseChildren(false);
    bokashi->setPressTrap(true);
    bokashi->gotoAndStop(bokashi_anim_start);
    bokashi->setX(game::parkedX);
    bokashi->setY(kOverlayY);
    bokashi->setVisible(false);
    click_filter->setMouseChildren(false);
    click_filter->setPressTrap(true);
    click_filter->setX(game::parkedX);
    click_filter->setY(kOverlayY);

    // 7. The clocks carry the time away; idle earnings are paid.
    const Clock& clock = main.platform.clock;
    playTimer = clock.nowMs();
    const double away = pro.game_scene_back_timer(playTimer, saved.get(rec::backTime));
    g_point = std::make_unique<GetPoint>(pro, saved.data());
    g_point->_set(playTimer, away);
    byou_shutokusu = g_point->_all_byou_get();
    houchi_get_money();
    // One slot that passes both tests is enough. With byouIkaFlg set, earn shows the fixed
    // byou_shutokusu each second instead of the sum of the ticks.
    for (int32_t i = 1; i <= game::maxHouseki; ++i) {
        if (g_point->kaihou(i) && g_point->byou_bairitsu(i) > 1) {
            byouIkaFlg = 1;
            break;
        }
    }

    // 8-9.
    raisePopups();
    // Both start from getTimer, not from the nowMs used for playTimer, because earn compares them
    // with getTimer.
    tapTimer = clock.getTimer();
    backTimer = tapTimer;
}

void OptionScene::restoreBoosts() {
    Record saved = Main::getInstance()->saveData();
    // Capped as the home screen caps them.
    autoTap = std::clamp(static_cast<double>(saved.get(rec::auto_time)), 0.0, awa_set_auto);
    allUp = std::clamp(static_cast<int32_t>(saved.get(rec::gold_time)), 0, game::goldTimeMax);
    if (autoTap > 0) _header->log_list->_create_baburu_log(2);
    if (allUp > 0) _header->log_list->_create_baburu_log(3);
}

void OptionScene::layTallScreen() {
    // A quarter of the extra height: a display 176 taller than stageHeight moves the rows up by 44
    // and the advertisement down by 44. At equal heights nothing moves.
    const double shift = (Main::getInstance()->displayHeight - Main::stageHeight) / 4.0;
    // The title ribbon goes up with the rows it stands over.
    for (DisplayObject* node : {static_cast<DisplayObject*>(optionAnim1), static_cast<DisplayObject*>(optionAnim2),
                                static_cast<DisplayObject*>(priBtn), &findPart(*this, "title")})
        node->setY(node->y() - shift);
    ad_450->setY(ad_450->y() + shift);
}

void OptionScene::raisePopups() {
    // The header stands above both popups.
    for (DisplayObject* node : {static_cast<DisplayObject*>(douga_rew), static_cast<DisplayObject*>(houchi_pop),
                                static_cast<DisplayObject*>(_header)})
        setChildIndex(node, numChildren() - 1);
}

// Pro receives the value read back from points_, not v, so a capped amount is the same in both.
void OptionScene::setShoji_point(double v) {
    points_.set(v);
    Main::getInstance()->pro->shoji_point = points_.get();
}

void OptionScene::_start() {
    Main& main = *Main::getInstance();
    MyClickManager& clicks = *main.myClickManager;
    loop_ = main.platform.stage.addEventListener(Event::ENTER_FRAME, [this](Event&) { play_loop(); });
    clicks.addEventListenerDown(sound_btn, [this](PointerEvent&) { _sound_btn(); });
    clicks.addEventListenerDown(music_btn, [this](PointerEvent&) { _music_btn(); });
    clicks.addEventListenerDown(priBtn, [this](PointerEvent&) { _pri_btn(); });
    clicks.addEventListenerDown(requirePart<MovieClip>(*review_btn, "_in"), [this](PointerEvent&) { _review_btn(); });
    clicks.addEventListener(_header->douga, [this](PointerEvent& e) { douga_re(e); });
    pop_btn->_set(kSceneNumber);
    ad_450->setVisible(true);
    main.ads().startRectangle450(*ad);
    _header->_set(playTimer, kSceneNumber);
}

void OptionScene::_remove() { leaveDisplay(loop_, *pop_btn); }

void OptionScene::_delete() {
    if (g_point) g_point->_delete();
    pop_btn->_delete();
    _header->_delete();
    houchi_pop->_delete();
    douga_rew->_delete();
    for (const char* name : {"pop_btn", "_header", "houchi_pop", "douga_rew"})
        if (DisplayObject* node = getChildByName(name)) removeChild(node);
}

// backTime gets playTimer as it stands, not a fresh clock reading, so whatever passes after the
// last update of playTimer counts as time away on return. The flush has to stay last to include
// the fields set before it.
void OptionScene::gamen_idou_shori(int32_t) {
    Main& main = *Main::getInstance();
    main.pro->scene_change_timer(playTimer);
    g_point->gamen_idou(playTimer);
    Record saved = main.saveData();
    saved.set(rec::backTime, playTimer);
    main.pro->shoji_point = shoji_point();
    saved.set(rec::shoji_point, shoji_point());
    saved.set(rec::gold_time, allUp);
    saved.set(rec::auto_time, autoTap);
    // The sound switch and the music chosen here go with this flush.
    main.so->flush();
}

// The earnings are credited at once, popup or not. The popup needs a positive amount, an absence
// of at least houchi_minutes and no overlay in progress; otherwise only the points and the header
// change.
void OptionScene::houchi_get_money() {
    Main& main = *Main::getInstance();
    playTimer = main.platform.clock.nowMs();
    const double backTime = main.saveData().get(rec::backTime);
    const double earned = g_point->houti_get_point(playTimer);
    setShoji_point(shoji_point() + earned);
    _header->point_update(shoji_point());
    if (earned > 0 && playTimer - backTime >= game::houchi_minutes && effectAnimFlg == kNone) {
        houchi_pop->_set(earned);
        houchiFlg = 1;
    }
}

void OptionScene::_sound_btn() {
    Main& main = *Main::getInstance();
    SoundMaster& sound = *main.soundMaster;
    Record saved = main.saveData();
    sound.playSE("ok");
    // Zero means sound on. A different value counts as off, here and in onArtReady, so the press
    // then writes 0.
    if (saved.get(rec::soundNg) == 0) {
        saved.set(rec::soundNg, 1);
        sound.volOffBGM();
        sound.volOffSE();
        sound_btn->gotoAndStop(kSoundOff);
        return;
    }
    saved.set(rec::soundNg, 0);
    sound.volOnBGM();
    sound.volOnSE();
    sound_btn->gotoAndStop(kSoundOn);
}

void OptionScene::_music_btn() {
    Main& main = *Main::getInstance();
    SoundMaster& sound = *main.soundMaster;
    Record saved = main.saveData();
    sound.playSE("ok");
    const int32_t now = saved.get(rec::musicNo);
    // Steps through 0, 1, 2, 3, 4 and back to 0. A number out of range also restarts at 0, so next
    // always fits kMusic.
    const int32_t next = now >= 0 && now < kTracks - 1 ? now + 1 : 0;
    saved.set(rec::musicNo, next);
    music_btn->gotoAndStop(next + 1);
    sound.stopFadeBGM(kMusicFadeMs);
    sound.playFadeBGM(kMusic[next], kMusicFadeMs);
}

void OptionScene::_pri_btn() {
    const Main& main = *Main::getInstance();
    MyUtil::webOpen(main.platform.browser, "http://" + main.platform.settings.privacyHost() + "/app_p/privacy.html");
}

void OptionScene::_review_btn() {
    Main& main = *Main::getInstance();
    MyUtil::_review(main.platform.browser, main.domain, main.appID);
    // Set on the press itself, whatever the player does on the page, and flushed at once instead
    // of waiting for the screen to be left.
    main.saveData().set(rec::review_flg, 2);
    main.so->flush();
}

}  // namespace tnd
