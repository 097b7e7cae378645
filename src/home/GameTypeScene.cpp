/*
 * Shared teardown for the play scenes: the tick is reset before the test for a Main, so it ends
 * even without one.
 */
#include "home/GameTypeScene.h"

#include "engine/display/Subscription.h"
#include "home/Btn_pop.h"
#include "input/MyClickManager.h"
#include "shell/Main.h"

namespace tnd {

void GameTypeScene::leaveDisplay(Subscription& tick, Btn_pop& bottomBar) {
    tick.reset();
    Main* main = Main::getInstance();
    if (!main) return;
    main->myClickManager->removeEventListenerAll(this);
    main->ads().stopAllBanners();
    bottomBar._remove();
}

}  // namespace tnd
