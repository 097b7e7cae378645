#pragma once

namespace tnd {

class ArtLibrary;

// Binds the strengthen and options screens' classes to their art symbols.
void bindUpgradesClasses(ArtLibrary& art);

}  // namespace tnd
