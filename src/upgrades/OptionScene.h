#pragma once

#include "shell/IFScene.h"

namespace tnd {

// The options screen. For now its background and the scene interface.
class OptionScene : public IFScene {};

}  // namespace tnd
