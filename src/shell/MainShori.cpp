#include "shell/MainShori.h"

#include "engine/data/Log.h"
#include "engine/data/Value.h"
#include "engine/display/Event.h"
#include "engine/display/Stage.h"
#include "engine/system/AudioService.h"
#include "engine/system/SoundChannel.h"
#include "engine/system/Clock.h"
#include "engine/system/Device.h"
#include "save/MyFileObject.h"
#include "shell/Main.h"
#include "shell/SceneController.h"
#include "shell/VisibleArea.h"
#include "sound/SoundMaster.h"
#include "sound/SoundTable.h"

namespace tnd {

bool MainShori::isPlayingVideo = false;
bool MainShori::fukkiVideo = false;
bool MainShori::chudanFukkiOn = true;
bool MainShori::houchiOn = true;
Subscription MainShori::timer;
Subscription MainShori::watchdogTick;
std::shared_ptr<SoundChannel> MainShori::silentChannel;
bool MainShori::pausedForVideo = false;

void MainShori::_constract(Main& main) {
    Platform& p = main.platform;
    Device& device = p.device;
    main.fps = static_cast<int32_t>(p.stage.frameRate());
    if (device.isIos()) device.keepAwake(true);

    const ScreenSize screen = device.screenResolution();
    const VisibleArea area = computeVisibleArea(screen.width, screen.height, device.isWindows());
    main.displayWidth = area.width;
    main.displayHeight = area.height;

    if (device.isIos()) device.setAudioAmbient();
    if (device.isAndroid())
        silentChannel = p.audio.play(SoundTable::kSilentLoopAsset, 0, AudioService::kForever, 0);
}

void MainShori::_chudan(Main& main, bool playVideo) {
    if (main.chudanFlg == 1) return;
    Platform& p = main.platform;
    if (p.device.isIos()) p.device.keepAwake(false);
    main.ads().pauseAllBanners();
    main.soundMaster->chudanBGM();
    main.soundMaster->chudanSEAll();
    main.sceneController->_chudan();
    main.saveData().set(rec::lastAppData, p.clock.nowSeconds());
    main.so->flush();

    if (p.device.isAndroid()) {
        if (!timer.active()) timer = p.timers.add(kWatchdogMs, 0, [&main] { watchdogTest(main); });
        p.timers.start(timer.id());
        watchdogTick = p.stage.addEventListener(Event::ENTER_FRAME, [&main](Event&) { watchdogTest(main); });
    }
    if (p.device.isIos() && playVideo) {
        pausedForVideo = true;
        return;
    }
    main.chudanFlg = 1;
    main.fps = static_cast<int32_t>(p.stage.frameRate());
    p.stage.setFrameRate(0);
}

void MainShori::watchdogTest(Main& main) {
    if (main.chudanFlg == 0) return;
    Platform& p = main.platform;
    const int32_t last = main.saveData().get(rec::lastAppData);
    if (p.clock.nowSeconds() - last < kLongAbsenceSec) return;
    detachWatchdog(main);
    logLine("in the background for 900 s: ending");
    p.device.exitApplication(0);
}

void MainShori::detachWatchdog(Main& main) {
    Platform& p = main.platform;
    p.timers.stop(timer.id());
    watchdogTick.reset();
}

void MainShori::_active(Main& main, int32_t chudan_sec) {
    Platform& p = main.platform;
    if (main.chudanFlg == 0) {
        // The call that ends a reward video on iOS: sound, scene and banners
        // were paused while the ticks went on, and the screen was let sleep.
        if (!pausedForVideo || isPlayingVideo) return;
        pausedForVideo = false;
        p.device.keepAwake(true);
        resumeSteps(main, chudan_sec);
        return;
    }
    if (p.device.isAndroid()) detachWatchdog(main);
    if (p.device.isIos()) p.device.keepAwake(true);
    main.chudanFlg = 0;
    p.stage.setFrameRate(main.fps);
    if (p.device.isIos() && isPlayingVideo) return;
    pausedForVideo = false;
    resumeSteps(main, chudan_sec);
}

void MainShori::resumeSteps(Main& main, int32_t chudan_sec) {
    Platform& p = main.platform;
    if (p.device.isIos()) p.device.setAudioAmbient();

    const int32_t last = main.saveData().get(rec::lastAppData);
    if (last != 0 && p.clock.nowSeconds() - last >= chudan_sec) {
        main.ads().clearInterstitial();
        main.soundMaster->stopBGM();
        main.soundMaster->stopSEAll();
        main.ads().stopAllBanners();
        main.ads().setHouseAdCount(0);
        main.sceneController->toScene("TitleScene");
        return;
    }
    main.soundMaster->rePlayBGM();
    main.soundMaster->rePlaySEAll();
    main.sceneController->_active();

    if (main.sceneController->pushCnt > 0) {
        main.sceneController->pushCnt = 0;
        return;
    }
    AdHooks& ads = main.ads();
    if (!ads.houseAdShowing() && !ads.jishaWallShowing() && !ads.interstitialShowing()) ads.resumeAllBanners();
    if (!ads.houseAdShowing() && ads.chudanFukkiOn()) ads.startInterstitial();
    // Back from a reward video: the interstitial's switches as they were.
    if (fukkiVideo) {
        fukkiVideo = false;
        main.ads().setInterstitialSwitches(chudanFukkiOn, houchiOn);
    }
}

void MainShori::_exit(Main& main) {
    Platform& p = main.platform;
    // Closing the window without a suspend first: the scene saves as it does
    // at a suspend, so nothing earned since its last save is lost.
    if (main.chudanFlg == 0) main.sceneController->_chudan();
    main.saveData().set(rec::lastAppData, p.clock.nowSeconds());
    main.so->flush();
    p.device.exitApplication(0);
}

void MainShori::reset(Main& main) {
    detachWatchdog(main);
    timer.reset();
    if (silentChannel) silentChannel->stop();
    silentChannel = nullptr;
    isPlayingVideo = false;
    fukkiVideo = false;
    chudanFukkiOn = true;
    houchiOn = true;
    pausedForVideo = false;
}

}  // namespace tnd
