#pragma once

#include <SDL_render.h>

#include <vector>

namespace tnd {

struct ColorTransform;
struct FillCommand;
struct Matrix;

// Turns a Shape's fills into coloured triangles for SDL_RenderGeometry: a
// rectangle as two triangles, rounded rectangles and ellipses as fans around
// their centre. The buffers are reused, so steady drawing allocates nothing.
class ShapeTessellator {
public:
    void clear();
    // Adds one fill, through the matrix (units to pixels) and the colour
    // transform, with the node's accumulated alpha.
    void add(const FillCommand& fill, const Matrix& matrix, const ColorTransform& color, double alpha);

    const std::vector<SDL_Vertex>& vertices() const { return vertices_; }
    const std::vector<int>& indices() const { return indices_; }

private:
    void fan(int first);
    void corner(double cx, double cy, double r, double fromDegrees, const Matrix& matrix, SDL_Color color);

    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace tnd
