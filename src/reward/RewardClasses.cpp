/*
 * Lets the art library make its "DougaPop" symbol as a DougaPop object.
 */
#include "reward/RewardClasses.h"

#include "engine/art/ArtLibrary.h"
#include "reward/DougaPop.h"

namespace tnd {

void bindRewardClasses(ArtLibrary& art) { art.bind<DougaPop>("DougaPop"); }

}  // namespace tnd
