#pragma once

#include "engine/display/MovieClip.h"

namespace tnd {

// Base of the game classes bound to art symbols. The art library builds the
// object, adds every child the symbol's layers make, sets the timeline, and
// then calls onArtReady(), where the class looks up its named parts (with
// requirePart) and sets itself up. Children bound to classes of their own are
// ready before their parent. A symbol's `stop_child` actions are installed as
// frame scripts; a class that adds its own script on such a frame replaces them.
class ArtClip : public MovieClip {
public:
    virtual void onArtReady() {}
};

}  // namespace tnd
