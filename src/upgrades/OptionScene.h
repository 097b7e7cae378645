#pragma once

#include "upgrades/PlainScreen.h"

namespace tnd {

// The options screen. For now its background and the bottom bar.
class OptionScene : public PlainScreen {
public:
    OptionScene() : PlainScreen(4) {}
};

}  // namespace tnd
