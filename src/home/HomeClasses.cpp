/*
 * Pairs the C++ classes of the home screen with the names of their art symbols, so that the art
 * library can connect the two.
 */
#include "home/HomeClasses.h"

#include "engine/art/ArtLibrary.h"
#include "home/BarTop.h"
#include "home/Btn_pop.h"
#include "home/FlyJewel.h"
#include "home/GameScene.h"
#include "home/Gauge.h"
#include "home/Header.h"
#include "home/Houchi_pop.h"
#include "home/Item_buy.h"
#include "home/JewelBoard.h"
#include "home/Kobetsu_kaenai.h"
#include "home/Kobetsu_kanryo.h"
#include "home/Kobetsu_pop.h"
#include "home/ListPanel.h"
#include "home/LogData.h"
#include "home/LogList.h"
#include "home/LogTap.h"
#include "home/MoveChibi.h"
#include "home/MoveHeri.h"
#include "home/Pop_buy.h"
#include "home/PresentBaburu.h"
#include "home/Reviw_pop.h"
#include "home/Taptree.h"
#include "home/Wakusei.h"
#include "home/Zukan_pop.h"

namespace tnd {

// The strings are what ties a class to the art, and the compiler cannot check them. Here they are
// spelled like the classes, so renaming a class or a symbol means keeping its string equal to the
// symbol's name.
void bindHomeClasses(ArtLibrary& art) {
    art.bind<GameScene>("GameScene");
    art.bind<BarTop>("BarTop");
    art.bind<Btn_pop>("Btn_pop");
    art.bind<ListPanel>("ListPanel");
    // No header above carries this name; the class comes in through one of the others.
    art.bind<Scroll_pop>("Scroll_pop");
    art.bind<JewelBoard>("JewelBoard");
    art.bind<Gauge>("Gauge");
    art.bind<Wakusei>("Wakusei");
    art.bind<Taptree>("Taptree");
    art.bind<LogTap>("LogTap");
    art.bind<Header>("Header");
    art.bind<Houchi_pop>("Houchi_pop");
    art.bind<Kobetsu_pop>("Kobetsu_pop");
    art.bind<Item_buy>("Item_buy");
    art.bind<Kobetsu_kanryo>("Kobetsu_kanryo");
    art.bind<Kobetsu_kaenai>("Kobetsu_kaenai");
    art.bind<Reviw_pop>("Reviw_pop");
    art.bind<PresentBaburu>("PresentBaburu");
    // Header::onArtReady requires its log_list part as a LogList, so it relies on this pairing.
    art.bind<LogList>("LogList");
    art.bind<LogData>("LogData");
    art.bind<Pop_buy>("Pop_buy");
    art.bind<Zukan_pop>("Zukan_pop");
    art.bind<FlyJewel>("FlyJewel");
    art.bind<MoveChibi>("MoveChibi");
    art.bind<MoveHeri>("MoveHeri");
}

}  // namespace tnd
