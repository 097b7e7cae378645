#pragma once

namespace tnd {

// Per-channel colour change applied when drawing: each channel (0..255) of a
// pixel becomes channel * multiplier + offset, clamped to 0..255. Used for
// press darkening, tints and fades. A node's alpha is kept separately and
// multiplies on top of alphaMultiplier.
struct ColorTransform {
    double redMultiplier = 1, greenMultiplier = 1, blueMultiplier = 1, alphaMultiplier = 1;
    double redOffset = 0, greenOffset = 0, blueOffset = 0, alphaOffset = 0;

    // This transform followed by `second`: a node's own transform concats its
    // parent's one to give what its pixels go through.
    ColorTransform concat(const ColorTransform& second) const;
    bool isIdentity() const;
    // One channel value (0..255) through the red/green/blue/alpha part.
    double applyRed(double v) const;
    double applyGreen(double v) const;
    double applyBlue(double v) const;
    double applyAlpha(double v) const;

    bool operator==(const ColorTransform&) const = default;
};

}  // namespace tnd
