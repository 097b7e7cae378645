#pragma once

namespace tnd {

class BitmapData;

// Softens a picture in place with a few box-blur passes (three passes look
// close to a Gaussian). Works on premultiplied colour so that transparent
// pixels do not darken the edges; the picture keeps its size, so what
// spreads past its border is cut off.
class BoxBlur {
public:
    // radius in pixels (0 leaves the picture as it is), passes from 1 up.
    static void apply(BitmapData& picture, int radius, int passes = 3);
};

}  // namespace tnd
