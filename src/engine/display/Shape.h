#pragma once

#include <cstdint>
#include <vector>

#include "engine/display/DisplayObject.h"

namespace tnd {

// One filled figure of a Shape, in the shape's own space. For an ellipse the
// box (x, y, width, height) encloses it; for a rounded rectangle `radius` is
// the corner radius (clamped to half the shorter side when drawn and hit).
struct FillCommand {
    enum class Kind { Rect, RoundRect, Ellipse };
    Kind kind = Kind::Rect;
    double x = 0, y = 0, width = 0, height = 0;
    double radius = 0;
    std::uint32_t color = 0;  // 0xRRGGBB
    double alpha = 1;         // 0..1

    bool operator==(const FillCommand&) const = default;
};

// Simple vector drawing: a list of filled rectangles, rounded rectangles,
// circles and ellipses drawn in order. It is touched anywhere on a fill, even
// a fully transparent one (that is how invisible touch areas are made).
class Shape : public DisplayObject {
public:
    Shape() : DisplayObject(Kind::Shape) {}

    void clear();
    void fillRect(double x, double y, double w, double h, std::uint32_t color, double alpha = 1);
    void fillRoundRect(double x, double y, double w, double h, double radius, std::uint32_t color, double alpha = 1);
    void fillCircle(double cx, double cy, double r, std::uint32_t color, double alpha = 1);
    void fillEllipse(double x, double y, double w, double h, std::uint32_t color, double alpha = 1);

    const std::vector<FillCommand>& commands() const { return commands_; }

    std::optional<Rect> contentBounds() const override;
    bool contentContains(Point local) const override;

private:
    void add(const FillCommand& command);

    std::vector<FillCommand> commands_;
};

}  // namespace tnd
