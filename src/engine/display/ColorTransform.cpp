#include "engine/display/ColorTransform.h"

#include <algorithm>

namespace tnd {

namespace {

double channel(double v, double multiplier, double offset) { return std::clamp(v * multiplier + offset, 0.0, 255.0); }

}  // namespace

ColorTransform ColorTransform::concat(const ColorTransform& s) const {
    ColorTransform r;
    r.redMultiplier = redMultiplier * s.redMultiplier;
    r.greenMultiplier = greenMultiplier * s.greenMultiplier;
    r.blueMultiplier = blueMultiplier * s.blueMultiplier;
    r.alphaMultiplier = alphaMultiplier * s.alphaMultiplier;
    r.redOffset = redOffset * s.redMultiplier + s.redOffset;
    r.greenOffset = greenOffset * s.greenMultiplier + s.greenOffset;
    r.blueOffset = blueOffset * s.blueMultiplier + s.blueOffset;
    r.alphaOffset = alphaOffset * s.alphaMultiplier + s.alphaOffset;
    return r;
}

bool ColorTransform::isIdentity() const { return *this == ColorTransform{}; }

double ColorTransform::applyRed(double v) const { return channel(v, redMultiplier, redOffset); }
double ColorTransform::applyGreen(double v) const { return channel(v, greenMultiplier, greenOffset); }
double ColorTransform::applyBlue(double v) const { return channel(v, blueMultiplier, blueOffset); }
double ColorTransform::applyAlpha(double v) const { return channel(v, alphaMultiplier, alphaOffset); }

}  // namespace tnd
