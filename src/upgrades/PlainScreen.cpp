/*
 * Shows the bottom bar for the scene number it was given and, on leaving, only flushes the record.
 */
#include "upgrades/PlainScreen.h"

#include "engine/art/ArtParts.h"
#include "home/Btn_pop.h"
#include "input/MyClickManager.h"
#include "save/MyFileObject.h"
#include "shell/Main.h"

namespace tnd {

void PlainScreen::onArtReady() {
    pop_btn_ = requirePart<Btn_pop>(*this, "pop_btn");
    setMouseEnabled(false);
}

void PlainScreen::_start() { pop_btn_->_set(sceneNumber_); }

void PlainScreen::_remove() {
    Main* main = Main::getInstance();
    // Without Main there is no click manager or banner service to reach, so the bar is left alone
    // too.
    if (!main) return;
    main->myClickManager->removeEventListenerAll(this);
    main->ads().stopAllBanners();
    pop_btn_->_remove();
}

void PlainScreen::_delete() { pop_btn_->_delete(); }

void PlainScreen::gamen_idou_shori(int32_t) { Main::getInstance()->so->flush(); }

}  // namespace tnd
