#pragma once

#include "shell/IFScene.h"

namespace tnd {

// The home screen. For now its background and the scene interface: the title hands over to it.
class GameScene : public IFScene {};

}  // namespace tnd
