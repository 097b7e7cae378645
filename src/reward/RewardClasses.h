#pragma once

namespace tnd {

class ArtLibrary;

// Binds the reward-video classes to the art symbols that name them.
void bindRewardClasses(ArtLibrary& art);

}  // namespace tnd
