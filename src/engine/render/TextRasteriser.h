#pragma once

#include "engine/display/TextMeasurer.h"
#include "engine/render/TextLayout.h"

#include <cstdint>
#include <vector>

namespace tnd {

class FontSet;
class TextField;

// A text field drawn into pixels: RGBA8 with straight alpha, placed at
// (x, y) pixels from the field's top-left corner (negative when an outline
// or shadow reaches past it).
struct TextImage {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

// Turns text fields into pixels with SDL_ttf: each coloured piece of each
// line in its colour, cut to the field's box like any text box, over the
// format's outline and drop shadow, which may reach past the box by their
// own width and offset. Also the
// measurer that TextField asks for its text size. Counts its rasterisations
// so that callers can check that unchanged text is not drawn again.
class TextRasteriser : public TextMeasurer {
public:
    explicit TextRasteriser(FontSet& fonts) : fonts_(fonts) {}

    // scale: pixels per unit. False (and an empty image) when nothing shows.
    bool rasterise(const TextField& field, double scale, TextImage& out);
    void measure(const TextField& field, double& width, double& height) override;

    int rasterCount() const { return rasterCount_; }

private:
    FontSet& fonts_;
    int rasterCount_ = 0;
    // Kept from text to text so that drawing a changed text allocates nothing.
    TextLayout layout_;
    std::vector<std::uint8_t> shadowScratch_;
};

}  // namespace tnd
