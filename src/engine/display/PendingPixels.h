#pragma once

#include <cstdint>
#include <vector>

namespace tnd {

// The pixels of a picture that are still being made elsewhere (decoded from a
// file on a worker thread, say). A BitmapData made over them knows its size at
// once and takes the pixels on their first use, so a picture that is built but
// not shown yet costs nothing until it is.
class PendingPixels {
public:
    virtual ~PendingPixels() = default;
    // True once take() would not wait.
    virtual bool ready() const = 0;
    // The RGBA8 rows, waiting for them if need be; called once, on the thread
    // that uses the picture.
    virtual std::vector<std::uint8_t> take() = 0;
};

}  // namespace tnd
