#pragma once

#include <memory>

#include "engine/display/Bitmap.h"
#include "engine/display/BitmapData.h"

namespace tnd {

// Places a node so that a picture of `picture`'s size has its centre on the
// node's parent's origin: a Bitmap showing it, or the holder it goes into.
inline void centreFor(DisplayObject& node, const BitmapData& picture) {
    node.setX(-picture.unitWidth() / 2);
    node.setY(-picture.unitHeight() / 2);
}

// Centres a Bitmap on its holder's origin for the picture it shows.
inline void centre(Bitmap& bitmap) {
    if (const std::shared_ptr<BitmapData>& picture = bitmap.bitmapData()) centreFor(bitmap, *picture);
}

}  // namespace tnd
