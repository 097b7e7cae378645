#include "home/HomeClasses.h"

#include "engine/art/ArtLibrary.h"
#include "home/GameScene.h"
#include "home/Header.h"

namespace tnd {

void bindHomeClasses(ArtLibrary& art) {
    art.bind<GameScene>("GameScene");
    art.bind<Header>("Header");
}

}  // namespace tnd
