#include "engine/render/SvgDocument.h"

#include "engine/display/BitmapData.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace tnd {

namespace {

// librsvg passes libxml2's messages on: "... on line 4 column 7 of data: ...".
int lineNamedIn(const std::string& message) {
    const size_t at = message.find("on line ");
    if (at == std::string::npos) return 0;
    return std::atoi(message.c_str() + at + 8);
}

// Cairo's premultiplied, native-endian ARGB to straight RGBA bytes.
std::vector<uint8_t> straightRgba(cairo_surface_t* surface, int width, int height) {
    std::vector<uint8_t> rgba(size_t(width) * height * 4);
    const uint8_t* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    uint8_t* out = rgba.data();
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * stride);
        for (int x = 0; x < width; ++x, out += 4) {
            const uint32_t p = row[x];
            const uint32_t a = p >> 24;
            if (a == 0) continue;
            out[0] = uint8_t((((p >> 16) & 255) * 255 + a / 2) / a);
            out[1] = uint8_t((((p >> 8) & 255) * 255 + a / 2) / a);
            out[2] = uint8_t(((p & 255) * 255 + a / 2) / a);
            out[3] = uint8_t(a);
        }
    }
    return rgba;
}

}  // namespace

SvgDocument::SvgDocument(const std::string& svgText) {
    GError* error = nullptr;
    handle_ = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svgText.data()), svgText.size(), &error);
    if (!handle_) {
        fail(error ? error->message : "librsvg cannot read it");
        if (error) g_error_free(error);
        return;
    }
    if (!rsvg_handle_get_intrinsic_size_in_pixels(handle_, &width_, &height_) || !(width_ > 0) || !(height_ > 0)) {
        fail("the picture has no size: give the svg element a width and a height");
        g_object_unref(handle_);
        handle_ = nullptr;
    }
}

SvgDocument::~SvgDocument() {
    if (handle_) g_object_unref(handle_);
}

void SvgDocument::fail(const std::string& message) {
    error_ = message;
    errorLine_ = lineNamedIn(message);
}

int SvgDocument::pixels(double units, double scale) {
    return std::max(1, int(std::lround(units * scale)));
}

std::shared_ptr<BitmapData> SvgDocument::rasterise(double scale) {
    if (!handle_) return nullptr;
    const int width = pixels(width_, scale), height = pixels(height_, scale);
    if (int64_t(width) * height > BitmapData::maxPixels) {
        fail(std::to_string(width) + "x" + std::to_string(height) + " pixels at scale " + std::to_string(scale) +
             " is too large (at most " + std::to_string(BitmapData::maxPixels) + " pixels)");
        return nullptr;
    }
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        fail("no memory for " + std::to_string(width) + "x" + std::to_string(height) + " pixels");
        cairo_surface_destroy(surface);
        return nullptr;
    }
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, width / width_, height / height_);
    const RsvgRectangle viewport{0, 0, width_, height_};
    GError* error = nullptr;
    const bool drawn = rsvg_handle_render_document(handle_, cr, &viewport, &error) &&
                       cairo_status(cr) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    std::shared_ptr<BitmapData> picture;
    if (drawn) {
        picture = std::make_shared<BitmapData>(width, height, straightRgba(surface, width, height), scale);
    } else {
        fail(error ? error->message : "librsvg cannot draw it");
    }
    if (error) g_error_free(error);
    cairo_surface_destroy(surface);
    return picture;
}

}  // namespace tnd
