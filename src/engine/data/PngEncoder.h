#pragma once

#include <cstdint>
#include <vector>

#include "engine/data/DataStatus.h"

namespace tnd {

// Encodes a pixel buffer as PNG bytes (for sharing pictures).
class PngEncoder {
public:
    // pixels: height rows of pitch bytes, each pixel 4 bytes R, G, B, A in
    // memory order. A size of 0 or a pitch below width * 4 is an error.
    static BytesResult encodeRgba(const uint8_t* pixels, int width, int height, int pitch);
};

}  // namespace tnd
