/*
 * Binds the bottom bar's buttons to the click manager and turns their presses into scene changes.
 * _set() registers the buttons under the keys that _gamen_move() later reads back, and now_snece,
 * set there, decides whether a press saves, switches a tab or changes the scene. onArtReady() must
 * run before _set(), and _remove() undoes the registration.
 */
#include "home/Btn_pop.h"

#include "engine/art/ArtParts.h"
#include "home/GameTypeScene.h"
#include "input/MyClickManager.h"
#include "shell/Main.h"
#include "shell/SceneController.h"
#include "sound/SoundMaster.h"

namespace tnd {

void Btn_pop::onArtReady() {
    btn_all = requirePart<DisplayObjectContainer>(*this, "btn_all");
    toHome = requirePart<MovieClip>(*this, "btn_all.toHome");
    toZentai = requirePart<MovieClip>(*this, "btn_all.toZentai");
    toSettei = requirePart<MovieClip>(*this, "btn_all.toSettei");
    jisha_btn = &findPart(*this, "btn_all.jisha_btn");
    kyoukaisen = requirePart<MovieClip>(*this, "kyoukaisen");
    under_bar = &findPart(*this, "under_bar");

    setX(0);
    setY(0);
    // The bar follows the bottom edge of tall screens.
    if (Main* main = Main::getInstance()) {
        // Half of the extra height is added to where the art puts each part: 100 more units move
        // them down by 50. The buttons inside btn_all move with it. A second call would shift the
        // parts again.
        const double half = (main->displayHeight - Main::stageHeight) / 2.0;
        for (DisplayObject* part : {static_cast<DisplayObject*>(btn_all), static_cast<DisplayObject*>(kyoukaisen),
                                    under_bar})
            part->setY(part->y() + half);
    }
    setMouseEnabled(false);
    kyoukaisen->setMouseEnabled(false);
    kyoukaisen->setMouseChildren(false);
    under_bar->setMouseEnabled(false);
    for (MovieClip* button : {toHome, toZentai, toSettei}) button->gotoAndStop(1);
}

void Btn_pop::_set(int32_t myScene) {
    Main* main = Main::getInstance();
    MyClickManager& clicks = *main->myClickManager;
    const std::pair<MovieClip*, int32_t> buttons[] = {{toHome, 1}, {toZentai, 3}, {toSettei, 4}};
    for (auto [button, key] : buttons) {
        clicks.addEventListener(button, [this](PointerEvent& e) { _gamen_move(e); });
        clicks.setKey(button, key);
        button->gotoAndStop(key == myScene ? 2 : 1);
        // The game scene's own home button stays live: it switches to the jewel tab.
        if (key == myScene && myScene != 1) clicks.setClickFlg(button, false);
    }
    clicks.addEventListener(jisha_btn, [this](PointerEvent&) { _jisha_btn(); });
    now_snece = myScene;
    kyoukaisen->gotoAndStop(myScene == 1 ? 1 : 2);
    main->ads().startFooter();
}

void Btn_pop::_gamen_move(PointerEvent& event) {
    Main* main = Main::getInstance();
    const int32_t k = main->myClickManager->getKey(event);
    auto* scene = dynamic_cast<GameTypeScene*>(main->sceneController->getParentScene(this));
    // Nothing happens while an overlay is up or when the bar is not inside a game-type scene.
    if (!scene || scene->overlayBusy()) return;
    if (now_snece == 1) {
        // The state is saved before toScene() is called. From the game scene the key goes along: 3
        // starts the leaving zoom, so no toScene() follows below, while 4 saves and changes at
        // once.
        if (k != 1) scene->gamen_idou_shori(k);
    } else {
        scene->gamen_idou_shori();
    }
    main->soundMaster->playSE("move");
    if (k == 1) {
        if (now_snece == 1) scene->tab_seisan();
        else main->sceneController->toScene("GameScene");
    } else if (k == 3) {
        if (now_snece != 1) main->sceneController->toScene("KyoukaZentai");
    } else if (k == 4) {
        main->sceneController->toScene("OptionScene");
    }
}

void Btn_pop::_jisha_btn() {
    Main* main = Main::getInstance();
    main->soundMaster->playSE("click1");
    main->ads().startJishaWall();
}

void Btn_pop::_remove() {
    MyClickManager& clicks = *Main::getInstance()->myClickManager;
    // The same four buttons that _set() registers; a button added there belongs here too, since
    // the handlers hold this object.
    for (DisplayObject* button : {static_cast<DisplayObject*>(toHome), static_cast<DisplayObject*>(toZentai),
                                  static_cast<DisplayObject*>(toSettei), jisha_btn})
        clicks.removeEventListener(button);
}

void Btn_pop::_delete() { _remove(); }

}  // namespace tnd
