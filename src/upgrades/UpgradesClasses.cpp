#include "upgrades/UpgradesClasses.h"

#include "engine/art/ArtLibrary.h"
#include "upgrades/KyoukaZentai.h"
#include "upgrades/OptionScene.h"

namespace tnd {

void bindUpgradesClasses(ArtLibrary& art) {
    art.bind<KyoukaZentai>("KyoukaZentai");
    art.bind<OptionScene>("OptionScene");
}

}  // namespace tnd
