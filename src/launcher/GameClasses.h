#pragma once

namespace tnd {

class ArtLibrary;

// Binds every game class to the art symbols that name it, so that creating a
// symbol builds its class. Called once, before the root is built.
void bindGameClasses(ArtLibrary& art);

}  // namespace tnd
