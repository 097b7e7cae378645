#pragma once

#include "engine/data/Diagnostics.h"

#include <map>
#include <memory>
#include <string>
#include <tuple>

namespace tnd {

class BitmapData;

// The game's pictures by art name: assets/pictures/<name>.svg rasterised
// once (SDL_image's SVG loader) into a BitmapData that every Bitmap showing
// it shares. A picture that code shows enlarged is asked for at that scale
// (its pixels grow, its size in units stays). A blurred form is a separate
// entry, made from the sharp one by a few box-blur passes.
//
// Problems (unknown name, unreadable or empty SVG, features the loader does
// not draw) go to the Diagnostics with the file and line; a picture that
// cannot be made is null, and asking again does not report it again.
class PictureLibrary {
public:
    explicit PictureLibrary(std::string pictureDir, Diagnostics& diagnostics);

    // scale: pixels per unit (above 0, at most 8; else 1). blurRadius in
    // units, 0: sharp, at most 64.
    std::shared_ptr<BitmapData> get(const std::string& name, double scale = 1, double blurRadius = 0);
    bool exists(const std::string& name) const;
    // Names are letters, digits, '_' and '-' only (no paths).
    static bool validName(const std::string& name);

    // Loads every picture of the folder at scale 1 and reports all problems.
    // Returns the number of pictures checked.
    int checkAll();

    const std::string& pictureDir() const { return pictureDir_; }

private:
    std::shared_ptr<BitmapData> rasterise(const std::string& name, double scale);
    std::string pathOf(const std::string& name) const;
    void reportUnsupported(const std::string& path);

    std::string pictureDir_;
    Diagnostics& diagnostics_;
    std::map<std::tuple<std::string, double, double>, std::shared_ptr<BitmapData>> cache_;
};

}  // namespace tnd
