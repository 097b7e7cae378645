#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tnd {

class BitmapData;

// Pictures as 8-bit RGBA PNG files, the atlas's form of a rasterised
// picture. Written with libpng's fast flag (no row filters, light
// compression): such files decode about twice as fast as filtered ones
// (measured on the title's pictures: 13 ms against 22-33 ms) for about 40 %
// more bytes, and decoding is what start-up waits for.
class PngPicture {
public:
    // RGBA8 rows with their size; false with `error` when the file is missing,
    // damaged or larger than BitmapData::maxPixels. Safe on any thread.
    static bool readPixels(const std::string& path, std::vector<uint8_t>& rgba, int& width, int& height,
                           std::string& error);
    // The size from the file's header alone; false when it is not a PNG.
    static bool readSize(const std::string& path, int& width, int& height);
    // Writes to a temporary file beside `path`, then renames it into place.
    static bool write(const std::string& path, const BitmapData& picture, std::string& error);
};

}  // namespace tnd
