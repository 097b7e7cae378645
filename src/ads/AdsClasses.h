#pragma once

namespace tnd {

class ArtLibrary;

// Binds the advertising clips to their art symbols.
void bindAdsClasses(ArtLibrary& art);

}  // namespace tnd
