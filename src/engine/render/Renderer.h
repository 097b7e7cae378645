#pragma once

#include "engine/display/ColorTransform.h"
#include "engine/display/Matrix.h"
#include "engine/render/ShapeTessellator.h"
#include "engine/render/TextRasteriser.h"

#include <SDL_render.h>

#include <cstdint>
#include <memory>

namespace tnd {

class BitmapData;
class Bitmap;
class DisplayObject;
class Shape;
class StageFit;
class TextField;
class TextureSlot;
struct RendererLink;

// What the last frame cost: quads drawn each way, textures (re)made.
struct FrameStats {
    int copyQuads = 0;      // axis-aligned, SDL_RenderCopyExF
    int geometryQuads = 0;  // rotated or skewed, SDL_RenderGeometry
    int additivePasses = 0; // second passes for colour offsets
    int shapes = 0;
    int uploads = 0;        // textures made or updated this frame
    int culledQuads = 0;    // quads left out as none of their pixels could show
    int opaqueQuads = 0;    // drawn without blending: opaque pictures at full alpha
};

// Draws a display tree with an SDL renderer in one pass: invisible subtrees,
// masks and hit areas are skipped, each picture and text is one textured
// quad, each shape a few coloured triangles. Textures live in the pictures'
// and texts' render-cache slots and are remade only when their version (or,
// for text, the drawing scale) changes.
//
// Colour transforms: the multipliers become the texture's colour and alpha
// mod (vertex colours for rotated quads, which ignore the mods). Positive
// colour offsets (brightening toward white) are added by a second pass that
// draws a white silhouette of the same pixels with additive blending and the
// offsets as its colour: src * mul * a + offset * a, exactly the transformed
// colour blended with alpha a as long as it stays within 0..255. Multipliers
// above 1, negative offsets and the alpha offset have no cheap exact form on
// every renderer and are clamped to 1 / left out. Shapes, being untextured,
// take the full transform.
//
// Masks: a node with a mask draws only inside the mask's bounding box in
// pixels (a clip rectangle; masks are rectangles in this game), intersected
// with any enclosing mask.
//
// A quad that falls wholly outside the clip (or the output when nothing
// clips) is not sent to SDL: it would cost the renderer its setup and
// show nothing. It is counted in culledQuads. An opaque picture (every
// pixel at full alpha) drawn at full alpha is copied without blending, the
// same pixels at less cost (opaqueQuads).
class Renderer {
public:
    Renderer(SDL_Renderer* renderer, TextRasteriser& text);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Clears to black and draws `root` (the top of its tree, normally the
    // stage) with stage units mapped to pixels by `fit`. Text is rasterised
    // at the fit's scale, so it stays sharp in any window size.
    void draw(DisplayObject& root, const StageFit& fit);

    // Whether a picture whose pixels have not arrived is waited for (so every
    // frame shows exactly the same, as screenshots need) or, when its Bitmap
    // has a stand-in, shown by the stand-in until they have. Waits by default.
    void setWaitForPictures(bool wait) { waitForPictures_ = wait; }

    SDL_Renderer* sdl() const { return renderer_; }
    const FrameStats& stats() const { return stats_; }

private:
    void drawNode(DisplayObject& node, const Matrix& parent, const ColorTransform& parentColor,
                  double parentAlpha);
    void drawChildren(DisplayObject& node, const Matrix& m, const ColorTransform& ct, double alpha);
    void drawBitmap(const Bitmap& bitmap, const Matrix& m, const ColorTransform& ct, double alpha);
    void drawText(TextField& field, const Matrix& m, const ColorTransform& ct, double alpha);
    void drawShape(const Shape& shape, const Matrix& m, const ColorTransform& ct, double alpha);
    void drawQuad(TextureSlot& slot, const std::uint8_t* pixels, const Matrix& m, double x, double y, double w,
                  double h, const ColorTransform& ct, double alpha);
    // False when the quad (x, y, w, h) placed by m lies wholly outside the
    // clip, or the output when nothing clips.
    bool canShow(const Matrix& m, double x, double y, double w, double h) const;
    void emitQuad(SDL_Texture* texture, const Matrix& m, double x, double y, double w, double h, SDL_Color color);
    TextureSlot* pictureSlot(BitmapData& data);
    TextureSlot* textSlot(TextField& field);
    // Narrows the clip to the mask; false (clip unchanged) when nothing under
    // the mask can show.
    bool pushMask(const DisplayObject& mask);

    SDL_Renderer* renderer_;
    TextRasteriser& text_;
    std::shared_ptr<RendererLink> link_;
    int maxTextureSize_ = 0;
    Matrix fitMatrix_;
    double textScale_ = 1;
    bool clipping_ = false;
    bool waitForPictures_ = true;
    SDL_Rect clip_{0, 0, 0, 0};
    SDL_Rect output_{0, 0, 0, 0};
    ShapeTessellator shapes_;
    TextImage textImage_;
    FrameStats stats_;
};

}  // namespace tnd
