#pragma once

namespace tnd {

class ArtLibrary;

// Binds the home screen's classes to the art symbols that name them.
void bindHomeClasses(ArtLibrary& art);

}  // namespace tnd
