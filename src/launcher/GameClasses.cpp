#include "launcher/GameClasses.h"

#include "engine/art/ArtLibrary.h"
#include "home/HomeClasses.h"
#include "shell/TitleScene.h"
#include "upgrades/UpgradesClasses.h"

namespace tnd {

void bindGameClasses(ArtLibrary& art) {
    art.bind<TitleScene>("TitleScene");
    bindHomeClasses(art);
    bindUpgradesClasses(art);
}

}  // namespace tnd
