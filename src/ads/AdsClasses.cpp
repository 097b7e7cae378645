/*
 * Ties each symbol name to the class that AdManager requests under that name through createAs.
 */
#include "ads/AdsClasses.h"

#include "ads/Appjisha.h"
#include "ads/InterAdMC.h"
#include "ads/Zengamen.h"
#include "engine/art/ArtLibrary.h"

namespace tnd {

void bindAdsClasses(ArtLibrary& art) {
    art.bind<InterAdMC>("InterAdMC");
    art.bind<Zengamen>("Zengamen");
    art.bind<Appjisha>("Appjisha");
}

}  // namespace tnd
