#include "shell/SceneController.h"

#include <cassert>
#include <cmath>

#include "engine/display/Bitmap.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Event.h"
#include "engine/display/Stage.h"
#include "engine/system/Clock.h"
#include "shell/DebugMonitor.h"

namespace tnd {

namespace {

// Frames of the loading cover the controller relies on.
constexpr int kCoverShown = 2;
constexpr int kCoverClosed = 10;
constexpr int kCoverHeld = 11;
constexpr int kCoverLast = 18;

// The black bands: 640 x 150 each, overlapping the 1160-unit area by one unit.
constexpr double kBandWidth = 640;
constexpr double kBandHeight = 150;
constexpr double kBandTopY = -249;
constexpr double kBandBottomY = 1059;
constexpr int32_t kBandsFromHeight = 1160;

}  // namespace

SceneController::SceneController(SceneControllerContext context) : ctx(std::move(context)) {
    assert(ctx.layers && ctx.stage && ctx.clock && ctx.loading && "SceneController needs layers, stage, clock and cover");
    if (!ctx.fps) ctx.fps = [] { return 24; };
    if (!ctx.ads) ctx.ads = &noAds_;
    loading = ctx.loading;

    // Frame 1 hides the cover; frame 18 ends its opening and takes it away.
    MovieClip* cover = loading.get();
    loading->addFrameScript(1, [cover] {
        cover->stop();
        cover->setVisible(false);
        cover->setX(-3000);
    });
    loading->addFrameScript(kCoverLast, [cover] {
        cover->stop();
        if (cover->parent()) cover->parent()->removeChild(cover);
    });
    loading->gotoAndStop(1);
    blackObiDisplay();
}

SceneController::~SceneController() = default;

void SceneController::registScence(SceneClass sceneClass) {
    assert(sceneClass.create && "a scene class needs a factory");
    sceneArr.push_back(std::move(sceneClass));
}

void SceneController::countSwitch(bool always) {
    if (!always && !targetScene) return;
    if (ctx.ads->sceneChangeOn() && interAD_display) ctx.ads->countSceneChange();
}

void SceneController::toScene(const std::string& target, bool interAD) {
    changeDiv = 0;
    interAD_display = interAD;
    countSwitch(false);
    if (targetScene) takeOutCurrent();
    if (taikiScene) taikiScene->_remove();
    if (taikiScene2) taikiScene2->_remove();
    targetClass = target;
    targetScene = nullptr;
    beginSwitch();
}

void SceneController::addScene(const std::string& target, bool interAD) {
    if (taikiScene2) throw SceneControllerError("★ERROR:addSceneは二回まで！！！");
    changeDiv = 1;
    interAD_display = interAD;
    countSwitch(true);
    if (taikiScene) moveSlot(taikiClass, taikiScene, taikiClass2, taikiScene2);
    if (targetScene) {
        moveSlot(targetClass, targetScene, taikiClass, taikiScene);
        taikiScene->_taiki();
    }
    targetClass = target;
    targetScene = nullptr;
    beginSwitch();
}

bool SceneController::beginReturn(bool interAD) {
    changeDiv = 2;
    interAD_display = interAD;
    countSwitch(true);
    if (!targetScene) return false;
    takeOutCurrent();
    return true;
}

void SceneController::takeOutCurrent() {
    // A return from standby sets its target at once; interrupted before the
    // cover closed, its own outgoing scene still waits: it goes at the swap too.
    if (beforeScene) retired.push_back(beforeScene);
    beforeClass = targetClass;
    beforeScene = targetScene;
    beforeScene->_remove();
}

void SceneController::moveSlot(std::string& fromClass, std::shared_ptr<IFScene>& fromScene, std::string& toClass,
                               std::shared_ptr<IFScene>& toScene) {
    toClass = std::move(fromClass);
    toScene = std::move(fromScene);
    fromClass.clear();
    fromScene = nullptr;
}

void SceneController::toTaikiFukki(bool interAD) {
    if (beginReturn(interAD)) {
        moveSlot(taikiClass, taikiScene, targetClass, targetScene);
        moveSlot(taikiClass2, taikiScene2, taikiClass, taikiScene);
    }
    beginSwitch();
}

void SceneController::toTaikiAndTaikiFukki(bool interAD) {
    if (beginReturn(interAD)) {
        if (taikiScene) {
            taikiScene->_remove();
            retired.push_back(taikiScene);
        }
        taikiClass.clear();
        taikiScene = nullptr;
        moveSlot(taikiClass2, taikiScene2, targetClass, targetScene);
    }
    beginSwitch();
}

void SceneController::beginSwitch() {
    is_start = false;
    swapped = false;
    if (ctx.ads->sceneChangeOn() && interAD_display) ctx.ads->stopFullScreenAds();

    fpsCheckTime = ctx.clock->getTimer();
    fpsCnt = 0;
    use_fps_ok_per = onetime_fps_ok_per > 0 ? onetime_fps_ok_per : def_fps_ok_per;
    use_fps_ok_sec = onetime_fps_ok_sec > 0 ? onetime_fps_ok_sec : def_fps_ok_sec;

    if (!testToken_.active())
        testToken_ = ctx.stage->addEventListener(Event::ENTER_FRAME, [this](Event&) { tickTest(); });

    layer(RootLayer::Cover).addChild(loading);
    loading->setVisible(true);
    loading->setX(320);
    loading->setY(480);
    loading->gotoAndPlay(kCoverShown);
}

void SceneController::tickTest() {
    fpsCnt += 1;
    if (loading->currentFrame() < kCoverClosed) return;

    if (!swapped && loading->currentFrame() == kCoverClosed) {
        swapped = true;
        deleteOutgoing();
        createTarget();
        loading->gotoAndStop(kCoverHeld);
    }

    const double fps = ctx.fps();
    const double needed = std::trunc(fps * use_fps_ok_sec) * use_fps_ok_per;
    if (fpsCnt < needed) return;

    const double now = ctx.clock->getTimer();
    if (now - fpsCheckTime > 1000 * use_fps_ok_sec) {
        // The ticks came too slowly: measure a new window.
        fpsCnt = 0;
        fpsCheckTime = now;
        return;
    }
    if (ctx.ads->interstitialShowing()) return;
    if (ctx.ads->startInterstitialForSwitch(interAD_display)) return;

    loading->play();
    testToken_.reset();
    is_start = true;
    onetime_fps_ok_per = 0;
    onetime_fps_ok_sec = 0;
    startTarget();
}

void SceneController::removeFromDisplay(IFScene* scene) {
    if (scene && scene->parent()) scene->parent()->removeChild(scene);
}

void SceneController::dropScene(const std::shared_ptr<IFScene>& scene) {
    scene->_delete();
    removeFromDisplay(scene.get());
}

void SceneController::deleteOutgoing() {
    if (beforeScene) dropScene(beforeScene);
    if (changeDiv == 0) {
        // Standby scenes were stopped when the switch began; they go too (one
        // just put into standby by an interrupted addScene is still shown).
        if (taikiScene) dropScene(taikiScene);
        if (taikiScene2) dropScene(taikiScene2);
        taikiClass.clear();
        taikiScene = nullptr;
        taikiClass2.clear();
        taikiScene2 = nullptr;
    }
    if (changeDiv == 1) {
        // Standby scenes live off the display (both, if addScene came twice
        // before the cover closed).
        removeFromDisplay(taikiScene.get());
        removeFromDisplay(taikiScene2.get());
    }
    // The standby a toTaikiAndTaikiFukki skipped, and scenes left by a switch
    // that a later one interrupted.
    for (const std::shared_ptr<IFScene>& scene : retired) dropScene(scene);
    retired.clear();
    beforeClass.clear();
    beforeScene = nullptr;
}

void SceneController::createTarget() {
    if (changeDiv == 2) {
        if (targetScene) layer(RootLayer::Scenes).addChild(targetScene);
    } else {
        const SceneClass* found = nullptr;
        for (const SceneClass& c : sceneArr)
            if (c.name == targetClass) found = &c;
        if (!found)
            throw SceneControllerError("★ERROR:" + targetClass + "はシーンコントローラーに登録されていません！！");
        targetScene = found->create();
        assert(targetScene && "a scene factory returned nothing");
        targetScene->setSceneClassName(targetClass);
        layer(RootLayer::Scenes).addChild(targetScene);
    }
    blackObiDisplay();
}

void SceneController::startTarget() {
    if (!targetScene) return;
    if (changeDiv == 2)
        targetScene->_fukki();
    else
        targetScene->_start();
}

std::string SceneController::getStartClass() const {
    return is_start ? targetClass : std::string();
}

IFScene* SceneController::getStartScene() const {
    return is_start ? targetScene.get() : nullptr;
}

std::string SceneController::getBeforeClass() const {
    if (!taikiClass.empty()) return taikiClass;
    return beforeClass;
}

IFScene* SceneController::getParentScene(const DisplayObject* node) const {
    for (const DisplayObject* n = node; n; n = n->parent()) {
        auto* scene = dynamic_cast<const IFScene*>(n);
        if (scene && scene->sceneClassName() == targetClass) return const_cast<IFScene*>(scene);
    }
    return nullptr;
}

void SceneController::push_display() {
    if (ctx.requestPush && ctx.requestPush()) pushCnt += 1;
}

void SceneController::_chudan() {
    if (!is_start || !targetScene) return;
    chudanScene = targetScene;
    try {
        targetScene->_chudan();
    } catch (...) {
        // A scene's failure to save must not stop the suspend.
    }
}

void SceneController::_active() {
    if (!is_start || !targetScene || targetScene != chudanScene.lock()) return;
    try {
        targetScene->_active();
    } catch (...) {
        // A failure while collecting idle earnings must not stop the resume.
    }
}

void SceneController::blackObiDisplay() {
    if (ctx.displayHeight < kBandsFromHeight) return;
    if (!blackMCAddFlg) {
        auto makeBand = [this](double y) {
            auto band = std::make_shared<Bitmap>(ctx.black);
            band->setName("blackObi");
            if (ctx.black && !ctx.black->empty()) {
                band->setScaleX(kBandWidth / ctx.black->unitWidth());
                band->setScaleY(kBandHeight / ctx.black->unitHeight());
            }
            band->setY(y);
            band->setMouseEnabled(false);
            return band;
        };
        blackTopMC = makeBand(kBandTopY);
        blackBottomMC = makeBand(kBandBottomY);
        layer(RootLayer::Bands).addChild(blackTopMC);
        layer(RootLayer::Bands).addChild(blackBottomMC);
        blackMCAddFlg = true;
    }
}

void SceneController::set_debug_on(double x, double y) {
    debug = true;
    if (statsmc) return;
    statsmc = std::make_shared<DebugMonitor>(*ctx.stage, *ctx.clock);
    statsmc->setX(x);
    statsmc->setY(y);
    layer(RootLayer::Debug).addChild(statsmc);
}

}  // namespace tnd
