#include "engine/render/PictureLibrary.h"

#include "engine/display/BitmapData.h"
#include "engine/render/BoxBlur.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace tnd {

namespace {

constexpr double kMaxScale = 8;
constexpr double kMaxBlurRadius = 64;  // units

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

SurfacePtr loadSvg(const std::string& svg, int width) {
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), int(svg.size()));
    if (!rw) return nullptr;
    SurfacePtr surface(IMG_LoadSizedSVG_RW(rw, width, 0));
    SDL_RWclose(rw);
    if (!surface) return nullptr;
    return SurfacePtr(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_RGBA32, 0));
}

bool readFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream text;
    text << in.rdbuf();
    out = text.str();
    return true;
}

std::vector<uint8_t> pixelsOf(SDL_Surface* s) {
    std::vector<uint8_t> rgba(size_t(s->w) * s->h * 4);
    const auto* src = static_cast<const uint8_t*>(s->pixels);
    for (int y = 0; y < s->h; ++y)
        std::copy_n(src + size_t(y) * s->pitch, size_t(s->w) * 4, rgba.data() + size_t(y) * s->w * 4);
    return rgba;
}

}  // namespace

PictureLibrary::PictureLibrary(std::string pictureDir, Diagnostics& diagnostics)
    : pictureDir_(std::move(pictureDir)), diagnostics_(diagnostics) {}

bool PictureLibrary::validName(const std::string& name) {
    if (name.empty() || name.size() > 200) return false;
    for (char c : name) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

std::string PictureLibrary::pathOf(const std::string& name) const {
    return pictureDir_ + "/" + name + ".svg";
}

bool PictureLibrary::exists(const std::string& name) const {
    std::error_code ec;
    return validName(name) && std::filesystem::is_regular_file(pathOf(name), ec);
}

std::shared_ptr<BitmapData> PictureLibrary::get(const std::string& name, double scale, double blurRadius) {
    if (!(scale > 0) || scale > kMaxScale) scale = 1;
    if (!(blurRadius > 0)) blurRadius = 0;
    blurRadius = std::min(blurRadius, kMaxBlurRadius);
    auto key = std::make_tuple(name, scale, blurRadius);
    auto found = cache_.find(key);
    if (found != cache_.end()) return found->second;

    std::shared_ptr<BitmapData> picture;
    if (blurRadius == 0) {
        picture = rasterise(name, scale);
    } else if (std::shared_ptr<BitmapData> sharp = get(name, scale)) {
        picture = std::make_shared<BitmapData>(sharp->width(), sharp->height(), sharp->pixels(), scale);
        BoxBlur::apply(*picture, int(std::lround(blurRadius * scale)));
    }
    cache_[key] = picture;
    return picture;
}

std::shared_ptr<BitmapData> PictureLibrary::rasterise(const std::string& name, double scale) {
    if (!validName(name)) {
        diagnostics_.error(pictureDir_, 0, "'" + name + "' is not a picture name (letters, digits, _ and - only)");
        return nullptr;
    }
    const std::string path = pathOf(name);
    if (!exists(name)) {
        diagnostics_.error(path, 0, "picture '" + name + "' does not exist");
        return nullptr;
    }
    std::string svg;
    if (!readFile(path, svg) || svg.find("<svg") == std::string::npos) {
        diagnostics_.error(path, 0, "not an SVG picture");
        return nullptr;
    }
    // The natural size first; a scaled picture is rasterised again at its size.
    SurfacePtr surface = loadSvg(svg, 0);
    if (!surface || surface->w <= 0 || surface->h <= 0) {
        diagnostics_.error(path, 0, std::string("cannot draw the SVG: ") + (surface ? "it has no size" : SDL_GetError()));
        return nullptr;
    }
    // Checked before the scaled rasterising, which would otherwise allocate it all.
    const double width = std::round(surface->w * scale), height = std::round(surface->h * scale);
    if (width * height > double(BitmapData::maxPixels)) {
        diagnostics_.error(path, 0, "picture '" + name + "' is too large: " + std::to_string(int64_t(width)) + "x" +
                                        std::to_string(int64_t(height)) + " pixels at scale " +
                                        std::to_string(scale) + " (at most " +
                                        std::to_string(BitmapData::maxPixels) + " pixels)");
        return nullptr;
    }
    if (scale != 1) surface = loadSvg(svg, int(width));
    if (!surface || surface->w <= 0 || surface->h <= 0) {
        diagnostics_.error(path, 0, std::string("cannot draw the SVG at scale ") + std::to_string(scale) + ": " +
                                        (surface ? "it has no size" : SDL_GetError()));
        return nullptr;
    }
    return std::make_shared<BitmapData>(surface->w, surface->h, pixelsOf(surface.get()), scale);
}

void PictureLibrary::reportUnsupported(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        for (const char* tag : {"<text", "<use", "<filter", "<clipPath"}) {
            if (line.find(tag) != std::string::npos)
                diagnostics_.warning(path, number, std::string(tag + 1) + " is not drawn by the SVG loader");
        }
    }
}

int PictureLibrary::checkAll() {
    std::error_code ec;
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(pictureDir_, ec)) {
        if (entry.path().extension() != ".svg") continue;
        names.push_back(entry.path().stem().string());
    }
    if (ec) diagnostics_.error(pictureDir_, 0, "cannot list the pictures: " + ec.message());
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        if (!validName(name)) {
            diagnostics_.error(pathOf(name), 0, "picture file name must be letters, digits, _ and - only");
            continue;
        }
        reportUnsupported(pathOf(name));
        get(name);
    }
    return int(names.size());
}

}  // namespace tnd
