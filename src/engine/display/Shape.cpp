#include "engine/display/Shape.h"

#include <algorithm>
#include <cmath>

namespace tnd {

namespace {

bool ellipseContains(double cx, double cy, double rx, double ry, Point p) {
    if (rx <= 0 || ry <= 0) return false;
    double dx = (p.x - cx) / rx;
    double dy = (p.y - cy) / ry;
    return dx * dx + dy * dy <= 1;
}

bool commandContains(const FillCommand& f, Point p) {
    Rect box{f.x, f.y, f.width, f.height};
    if (!box.contains(p)) return false;
    if (f.kind == FillCommand::Kind::Rect) return true;
    if (f.kind == FillCommand::Kind::Ellipse) return ellipseContains(f.x + f.width / 2, f.y + f.height / 2, f.width / 2, f.height / 2, p);
    // Rounded rectangle: outside the corner squares it is the box; inside one,
    // the quarter circle of that corner decides.
    double r = std::clamp(f.radius, 0.0, std::min(f.width, f.height) / 2);
    double cx = std::clamp(p.x, f.x + r, f.x + f.width - r);
    double cy = std::clamp(p.y, f.y + r, f.y + f.height - r);
    if (cx == p.x || cy == p.y) return true;
    return ellipseContains(cx, cy, r, r, p);
}

}  // namespace

void Shape::clear() {
    if (commands_.empty()) return;
    commands_.clear();
    DrawChanges::note();
}

void Shape::add(const FillCommand& command) {
    // Negative sizes draw toward the left or up, as a box from the far corner.
    FillCommand f = command;
    if (f.width < 0) f.x += f.width, f.width = -f.width;
    if (f.height < 0) f.y += f.height, f.height = -f.height;
    commands_.push_back(f);
    DrawChanges::note();
}

void Shape::fillRect(double x, double y, double w, double h, std::uint32_t color, double alpha) {
    add({FillCommand::Kind::Rect, x, y, w, h, 0, color, std::clamp(alpha, 0.0, 1.0)});
}

void Shape::fillRoundRect(double x, double y, double w, double h, double radius, std::uint32_t color, double alpha) {
    add({FillCommand::Kind::RoundRect, x, y, w, h, radius, color, std::clamp(alpha, 0.0, 1.0)});
}

void Shape::fillCircle(double cx, double cy, double r, std::uint32_t color, double alpha) {
    fillEllipse(cx - r, cy - r, 2 * r, 2 * r, color, alpha);
}

void Shape::fillEllipse(double x, double y, double w, double h, std::uint32_t color, double alpha) {
    add({FillCommand::Kind::Ellipse, x, y, w, h, 0, color, std::clamp(alpha, 0.0, 1.0)});
}

std::optional<Rect> Shape::contentBounds() const {
    std::optional<Rect> out;
    for (const FillCommand& f : commands_) {
        Rect box{f.x, f.y, std::max(f.width, 0.0), std::max(f.height, 0.0)};
        out = out ? out->united(box) : box;
    }
    return out;
}

bool Shape::contentContains(Point local) const {
    return std::any_of(commands_.begin(), commands_.end(), [local](const FillCommand& f) { return commandContains(f, local); });
}

}  // namespace tnd
