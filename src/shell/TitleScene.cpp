#include "shell/TitleScene.h"

#include "engine/art/ArtParts.h"
#include "engine/display/Event.h"
#include "engine/display/Stage.h"
#include "input/MyClickManager.h"
#include "shell/Main.h"
#include "shell/SceneController.h"
#include "sound/SoundMaster.h"

namespace tnd {

TitleScene::TitleScene() {
    if (Main* main = Main::getInstance()) main->soundMaster->stopBGM();
}

TitleScene::~TitleScene() {
    detach();
}

void TitleScene::onArtReady() {
    _anim = requirePart<MovieClip>(*this, "_anim");
}

void TitleScene::_start() {
    Main* main = Main::getInstance();
    loopToken_ = main->platform.stage.addEventListener(Event::ENTER_FRAME, [this](Event&) { play_loop(); });
    main->sceneController->push_display();
    if (main->ads().houseAdCount() == 0) main->ads().startHouseAd();
    _anim->gotoAndStop(2);
    setMouseEnabled(false);
    setMouseChildren(false);
    _anim->setMouseEnabled(false);
    _anim->setMouseChildren(false);
}

void TitleScene::play_loop() {
    AdHooks& ads = Main::getInstance()->ads();
    if (ads.interstitialShowing() || ads.houseAdShowing()) return;
    if (_anim->currentFrame() < kLastFrame) {
        _anim->nextFrame();
        return;
    }
    Main::getInstance()->sceneController->toScene("GameScene");
}

void TitleScene::_remove() {
    detach();
    Main* main = Main::getInstance();
    if (!main) return;
    main->myClickManager->removeEventListenerAll(this);
    main->soundMaster->stopBGM();
}

void TitleScene::detach() {
    loopToken_.reset();
}

}  // namespace tnd
