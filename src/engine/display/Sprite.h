#pragma once

#include "engine/display/DisplayObjectContainer.h"

namespace tnd {

// A plain container that code builds up: a group of pictures, texts and
// other nodes moved, faded and touched together.
class Sprite : public DisplayObjectContainer {
public:
    Sprite() = default;
};

}  // namespace tnd
