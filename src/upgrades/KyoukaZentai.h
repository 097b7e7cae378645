#pragma once

#include "shell/IFScene.h"

namespace tnd {

// The strengthen screen with the planet map. For now its background and the scene interface.
class KyoukaZentai : public IFScene {};

}  // namespace tnd
