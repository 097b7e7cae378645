#include "engine/render/ShapeTessellator.h"

#include "engine/display/ColorTransform.h"
#include "engine/display/Matrix.h"
#include "engine/display/Shape.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tnd {

namespace {

constexpr int kEllipseSegments = 48;
constexpr int kCornerSegments = 8;

uint8_t channel(double v) {
    return uint8_t(std::lround(std::clamp(v, 0.0, 255.0)));
}

SDL_Vertex vertex(const Matrix& m, double x, double y, SDL_Color color) {
    Point p = m.transformPoint({x, y});
    return SDL_Vertex{{float(p.x), float(p.y)}, color, {0, 0}};
}

}  // namespace

void ShapeTessellator::clear() {
    vertices_.clear();
    indices_.clear();
}

// Triangles from vertex `first` (the centre) to each edge of the outline
// that follows it, closing the ring.
void ShapeTessellator::fan(int first) {
    const int ring = int(vertices_.size()) - first - 1;
    for (int i = 0; i < ring; ++i) {
        indices_.push_back(first);
        indices_.push_back(first + 1 + i);
        indices_.push_back(first + 1 + (i + 1) % ring);
    }
}

void ShapeTessellator::corner(double cx, double cy, double r, double fromDegrees, const Matrix& matrix,
                              SDL_Color color) {
    for (int i = 0; i <= kCornerSegments; ++i) {
        double angle = (fromDegrees + 90.0 * i / kCornerSegments) * std::numbers::pi / 180.0;
        vertices_.push_back(vertex(matrix, cx + r * std::cos(angle), cy + r * std::sin(angle), color));
    }
}

void ShapeTessellator::add(const FillCommand& fill, const Matrix& m, const ColorTransform& ct, double alpha) {
    if (fill.width <= 0 || fill.height <= 0) return;
    SDL_Color color{channel(ct.applyRed((fill.color >> 16) & 255)), channel(ct.applyGreen((fill.color >> 8) & 255)),
                    channel(ct.applyBlue(fill.color & 255)), channel(ct.applyAlpha(255 * fill.alpha) * alpha)};
    if (color.a == 0) return;
    const double x = fill.x, y = fill.y, w = fill.width, h = fill.height;
    const int first = int(vertices_.size());
    vertices_.push_back(vertex(m, x + w / 2, y + h / 2, color));

    if (fill.kind == FillCommand::Kind::Ellipse) {
        for (int i = 0; i < kEllipseSegments; ++i) {
            double angle = 2 * std::numbers::pi * i / kEllipseSegments;
            vertices_.push_back(vertex(m, x + w / 2 * (1 + std::cos(angle)), y + h / 2 * (1 + std::sin(angle)), color));
        }
        fan(first);
        return;
    }
    const double r = fill.kind == FillCommand::Kind::RoundRect ? std::clamp(fill.radius, 0.0, std::min(w, h) / 2) : 0;
    if (r <= 0) {
        vertices_.push_back(vertex(m, x, y, color));
        vertices_.push_back(vertex(m, x + w, y, color));
        vertices_.push_back(vertex(m, x + w, y + h, color));
        vertices_.push_back(vertex(m, x, y + h, color));
        fan(first);
        return;
    }
    corner(x + w - r, y + r, r, -90, m, color);
    corner(x + w - r, y + h - r, r, 0, m, color);
    corner(x + r, y + h - r, r, 90, m, color);
    corner(x + r, y + r, r, 180, m, color);
    fan(first);
}

}  // namespace tnd
