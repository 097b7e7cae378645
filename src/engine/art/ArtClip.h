#pragma once

#include "engine/display/MovieClip.h"

namespace tnd {

// Base of the game classes bound to art symbols. The art library builds the
// object, adds every child the symbol's layers make, sets the timeline, and
// then calls onArtReady(), where the class looks up its named parts (with
// requirePart) and sets itself up. Children bound to classes of their own are
// ready before their parent. Parts live as long as the clip, even while a
// frame action has taken them off the display, so pointers to them that the
// class keeps stay valid. The symbol's data frame actions (`stop_child`
// among them) are part of its timeline: a class's own frame script on the
// same frame runs after them and replaces none.
class ArtClip : public MovieClip {
public:
    virtual void onArtReady() {}
};

}  // namespace tnd
