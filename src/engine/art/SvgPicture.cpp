#include "engine/art/SvgPicture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace tnd {
namespace {

SDL_Surface* loadSized(const std::string& path, int w, int h) {
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) return nullptr;
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, w, h);
    SDL_RWclose(rw);
    return s;
}

int lineAt(const std::string& text, std::size_t pos) {
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(pos), '\n'));
}

// The value of attribute `name` inside one tag's text, empty when absent.
std::string attribute(const std::string& tag, const std::string& name) {
    std::size_t at = 0;
    while ((at = tag.find(name + "=", at)) != std::string::npos) {
        bool wordStart = at == 0 || std::isspace(static_cast<unsigned char>(tag[at - 1]));
        std::size_t q = at + name.size() + 1;
        if (wordStart && q < tag.size() && (tag[q] == '"' || tag[q] == '\'')) {
            std::size_t end = tag.find(tag[q], q + 1);
            if (end != std::string::npos) return tag.substr(q + 1, end - q - 1);
        }
        at = q;
    }
    return {};
}

}  // namespace

std::shared_ptr<BitmapData> SvgPicture::load(const std::string& path, double rasterScale, std::string& error) {
    SDL_Surface* natural = loadSized(path, 0, 0);
    if (!natural) {
        error = std::string("cannot be read as SVG: ") + IMG_GetError();
        return nullptr;
    }
    int w = static_cast<int>(std::ceil(natural->w * rasterScale));
    int h = static_cast<int>(std::ceil(natural->h * rasterScale));
    if (w < 1 || h < 1 || static_cast<std::int64_t>(w) * h > BitmapData::maxPixels) {
        SDL_FreeSurface(natural);
        error = "has a size of " + std::to_string(w) + " x " + std::to_string(h) + " pixels, which cannot be drawn";
        return nullptr;
    }
    SDL_Surface* sized = rasterScale == 1 ? natural : loadSized(path, w, h);
    if (sized != natural) SDL_FreeSurface(natural);
    SDL_Surface* rgba = sized ? SDL_ConvertSurfaceFormat(sized, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    SDL_FreeSurface(sized);
    if (!rgba) {
        error = std::string("cannot be rasterised: ") + SDL_GetError();
        return nullptr;
    }
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(rgba->w) * rgba->h * 4);
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(&pixels[static_cast<std::size_t>(y) * rgba->w * 4],
                    static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch,
                    static_cast<std::size_t>(rgba->w) * 4);
    auto data = std::make_shared<BitmapData>(rgba->w, rgba->h, std::move(pixels), rasterScale);
    SDL_FreeSurface(rgba);
    return data;
}

void SvgPicture::lint(const std::string& svgText, const std::string& file, Diagnostics& out) {
    struct Unsupported {
        const char* needle;
        const char* what;
    };
    static const Unsupported unsupported[] = {{"<text", "<text> is not drawn (draw letters as paths)"},
                                              {"<use", "<use> is not drawn (repeat the shapes)"},
                                              {"<filter", "filters are not drawn"},
                                              {"filter=", "filters are not drawn"},
                                              {"<clipPath", "clip paths are not applied"},
                                              {"clip-path=", "clip paths are not applied"}};
    for (const Unsupported& u : unsupported)
        for (std::size_t at = svgText.find(u.needle); at != std::string::npos; at = svgText.find(u.needle, at + 1))
            out.warning(file, lineAt(svgText, at), u.what);
    for (const char* kind : {"<linearGradient", "<radialGradient"}) {
        for (std::size_t at = svgText.find(kind); at != std::string::npos; at = svgText.find(kind, at + 1)) {
            std::size_t end = svgText.find('>', at);
            std::string tag = svgText.substr(at, end == std::string::npos ? std::string::npos : end - at);
            if (attribute(tag, "gradientUnits") == "userSpaceOnUse") continue;
            for (const char* a : {"x1", "y1", "x2", "y2", "cx", "cy", "r", "fx", "fy"}) {
                std::string v = attribute(tag, a);
                if (!v.empty() && v != "0" && v.find('%') == std::string::npos)
                    out.warning(file, lineAt(svgText, at),
                                std::string("gradient ") + a + "=\"" + v +
                                    "\" is a bare fraction and draws as a flat colour: use a percentage or "
                                    "gradientUnits=\"userSpaceOnUse\"");
            }
        }
    }
}

}  // namespace tnd
