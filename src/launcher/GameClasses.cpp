/*
 * Binds the title scene directly and leaves the other classes to one function per game area, all
 * filling the same art library.
 */
#include "launcher/GameClasses.h"

#include "ads/AdsClasses.h"
#include "engine/art/ArtLibrary.h"
#include "home/HomeClasses.h"
#include "reward/RewardClasses.h"
#include "shell/TitleScene.h"
#include "upgrades/UpgradesClasses.h"

namespace tnd {

void bindGameClasses(ArtLibrary& art) {
    art.bind<TitleScene>("TitleScene");
    bindAdsClasses(art);
    bindHomeClasses(art);
    bindRewardClasses(art);
    bindUpgradesClasses(art);
}

}  // namespace tnd
