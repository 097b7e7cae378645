#pragma once

#include <memory>
#include <string>

#include "engine/data/Diagnostics.h"
#include "engine/display/BitmapData.h"

namespace tnd {

// SVG pictures as SDL_image's nanosvg reads them: rasterising a file into a
// BitmapData, and a check for what nanosvg would silently draw wrong.
class SvgPicture {
public:
    // The picture at `rasterScale` pixels per unit (its size in units is the
    // SVG's own size). Null with `error` set when the file cannot be read or
    // parsed, or would be too large.
    static std::shared_ptr<BitmapData> load(const std::string& path, double rasterScale, std::string& error);

    // Warnings for SVG text that nanosvg does not draw as written: <text>,
    // <use>, filters, clip paths, and gradient coordinates given as bare
    // fractions (they come out as a flat colour). Lines count from 1.
    static void lint(const std::string& svgText, const std::string& file, Diagnostics& out);
};

}  // namespace tnd
