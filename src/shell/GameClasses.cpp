#include "shell/GameClasses.h"

#include "engine/art/ArtLibrary.h"
#include "shell/GameScene.h"
#include "shell/KyoukaZentai.h"
#include "shell/OptionScene.h"
#include "shell/TitleScene.h"

namespace tnd {

void bindGameClasses(ArtLibrary& art) {
    art.bind<TitleScene>("TitleScene");
    art.bind<GameScene>("GameScene");
    art.bind<OptionScene>("OptionScene");
    art.bind<KyoukaZentai>("KyoukaZentai");
}

}  // namespace tnd
