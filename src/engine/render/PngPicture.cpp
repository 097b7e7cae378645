/*
 * Converts between PNG files and 8-bit RGBA rows through libpng's simplified API, which keeps its
 * state in one png_image per call. Reading begins with the header alone, so the size can be
 * checked before pixel memory is taken.
 */
#include "engine/render/PngPicture.h"

#include "engine/display/BitmapData.h"

#include <png.h>

#include <cstdio>
#include <cerrno>
#include <cstring>
#include <vector>

namespace tnd {

namespace {

png_image emptyImage() {
    png_image image;
    // libpng expects the whole struct zeroed, with only the version filled in, before a read or
    // write begins.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    return image;
}

}  // namespace

bool PngPicture::readPixels(const std::string& path, std::vector<uint8_t>& rgba, int& width, int& height,
                            std::string& error) {
    png_image image = emptyImage();
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        error = path + ": " + image.message;
        return false;
    }
    // Multiplied in 64 bits, as 65536x65536 would wrap to 0 in 32. The begun read holds libpng
    // state, so giving up here must free it.
    if (int64_t(image.width) * image.height > BitmapData::maxPixels) {
        png_image_free(&image);
        error = path + ": " + std::to_string(image.width) + "x" + std::to_string(image.height) + " is too large";
        return false;
    }
    image.format = PNG_FORMAT_RGBA;
    // The size follows from the format set just before: four bytes a pixel, so 100x50 takes 20000
    // bytes.
    rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) {
        error = path + ": " + image.message;
        png_image_free(&image);
        return false;
    }
    width = int(image.width);
    height = int(image.height);
    return true;
}

bool PngPicture::readSize(const std::string& path, int& width, int& height) {
    png_image image = emptyImage();
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    width = int(image.width);
    height = int(image.height);
    // No finishing read follows to release the state, so it is freed here.
    png_image_free(&image);
    return true;
}

bool PngPicture::write(const std::string& path, const BitmapData& picture, std::string& error) {
    if (picture.empty()) {
        error = path + ": an empty picture";
        return false;
    }
    png_image image = emptyImage();
    image.width = png_uint_32(picture.width());
    image.height = png_uint_32(picture.height());
    image.format = PNG_FORMAT_RGBA;
    image.flags = PNG_IMAGE_FLAG_FAST;
    // Until the rename, a failed write touches only the temporary file and leaves an earlier
    // picture at the path as it was.
    const std::string temporary = path + ".part";
    if (!png_image_write_to_file(&image, temporary.c_str(), 0, picture.pixels().data(), 0, nullptr)) {
        error = path + ": " + image.message;
        std::remove(temporary.c_str());
        return false;
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        error = path + ": " + std::strerror(errno);
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

}  // namespace tnd
