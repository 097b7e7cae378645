/*
 * Registers the classes of the upgrade screens with the art library, each under a symbol name
 * spelled like the class; renaming a symbol in the art means changing its string here.
 */
#include "upgrades/UpgradesClasses.h"

#include "engine/art/ArtLibrary.h"
#include "upgrades/KaihouZumi.h"
#include "upgrades/KyoukaZentai.h"
#include "upgrades/OptionScene.h"
#include "upgrades/Wakusei_kanryo.h"
#include "upgrades/Wakusei_scroll.h"
#include "upgrades/wakusei_buy.h"

namespace tnd {

void bindUpgradesClasses(ArtLibrary& art) {
    art.bind<KyoukaZentai>("KyoukaZentai");
    art.bind<OptionScene>("OptionScene");
    art.bind<Wakusei_scroll>("Wakusei_scroll");
    art.bind<wakusei_buy>("wakusei_buy");
    art.bind<Wakusei_kanryo>("Wakusei_kanryo");
    art.bind<KaihouZumi>("KaihouZumi");
}

}  // namespace tnd
