#include "home/HomeClasses.h"

#include "engine/art/ArtLibrary.h"
#include "home/GameScene.h"
#include "home/LogTap.h"
#include "home/Taptree.h"
#include "home/Wakusei.h"

namespace tnd {

void bindHomeClasses(ArtLibrary& art) {
    art.bind<GameScene>("GameScene");
    art.bind<Wakusei>("Wakusei");
    art.bind<Taptree>("Taptree");
    art.bind<LogTap>("LogTap");
}

}  // namespace tnd
