#include "home/HomeClasses.h"

#include "engine/art/ArtLibrary.h"
#include "home/GameScene.h"

namespace tnd {

void bindHomeClasses(ArtLibrary& art) {
    art.bind<GameScene>("GameScene");
}

}  // namespace tnd
