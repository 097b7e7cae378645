#include "home/HomeClasses.h"

#include "engine/art/ArtLibrary.h"
#include "home/GameScene.h"
#include "home/Gauge.h"
#include "home/JewelBoard.h"

namespace tnd {

void bindHomeClasses(ArtLibrary& art) {
    art.bind<GameScene>("GameScene");
    art.bind<JewelBoard>("JewelBoard");
    art.bind<Gauge>("Gauge");
}

}  // namespace tnd
