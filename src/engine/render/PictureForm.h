#pragma once

#include <compare>
#include <string>

namespace tnd {

// One form in which the game shows a picture: the picture's name, the scale
// it is rasterised at (pixels per unit) and the blur radius in units (0:
// sharp). Forms are compared exactly, so a form is always made through
// normalised(), which brings the numbers into range the same way for the
// atlas tool and the game.
struct PictureForm {
    static constexpr double kMaxScale = 8;
    static constexpr double kMaxBlurRadius = 64;

    std::string name;
    double scale = 1;
    double blur = 0;

    // A scale outside (0, 8] becomes 1; a blur below 0 (or not a number)
    // becomes 0, one above 64 becomes 64.
    static PictureForm normalised(std::string name, double scale = 1, double blur = 0);

    // Letters, digits, '_' and '-' only (no paths), at most 200.
    static bool validName(const std::string& name);

    // "title_bg", "planet at scale 6.85", "Bo1 blurred by 3": for messages.
    std::string describe() const;
    // The form's PNG file in an atlas: title_bg.png, planet@6.85x.png, Bo1@1x_blur3.png.
    std::string fileName() const;

    auto operator<=>(const PictureForm&) const = default;
};

// A number as the shortest text that reads back to the same double.
std::string exactNumber(double value);

}  // namespace tnd
