#pragma once

#include "upgrades/PlainScreen.h"

namespace tnd {

// The strengthen screen with the planet map. For now its background and the bottom bar.
class KyoukaZentai : public PlainScreen {
public:
    KyoukaZentai() : PlainScreen(3) {}
};

}  // namespace tnd
