/*
 * Walks a display tree depth first and turns what can show into SDL draw calls. Matrix, colour
 * transform and alpha are combined on the way down and passed as arguments, while the clip is a
 * member that a masked node narrows and puts back after its subtree. Pictures and texts first get
 * an up-to-date texture slot and then share one quad path; shapes go out as coloured triangles.
 * draw() sets the fit matrix, text scale and output size that the later steps rely on.
 */
#include "engine/render/Renderer.h"

#include "engine/data/Log.h"
#include "engine/display/Bitmap.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/DrawChanges.h"
#include "engine/display/Shape.h"
#include "engine/display/TextField.h"
#include "engine/render/StageFit.h"
#include "engine/render/TextureSlot.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace tnd {

namespace {

// Two triangles sharing the diagonal from corner 0 to corner 2; the corners must run round the
// quad, as emitQuad() lists them.
constexpr int kQuadIndices[6] = {0, 1, 2, 0, 2, 3};

// Multipliers 0..1 become 0..255, rounded: 0.5 gives 128, and 1.5 is held at 255.
uint8_t unit(double v) {
    return uint8_t(std::lround(std::clamp(v, 0.0, 1.0) * 255));
}

// Offsets are in 0..255 already; -40 becomes 0 and so adds nothing.
uint8_t byte(double v) {
    return uint8_t(std::lround(std::clamp(v, 0.0, 255.0)));
}

}  // namespace

Renderer::Renderer(SDL_Renderer* renderer, TextRasteriser& text)
    : renderer_(renderer), text_(text), link_(std::make_shared<RendererLink>()) {
    assert(renderer && "Renderer needs an SDL renderer");
    link_->renderer = renderer;
    SDL_RendererInfo info;
    // If the query fails the limit stays 0, which pictureSlot() takes as no known limit.
    if (SDL_GetRendererInfo(renderer, &info) == 0)
        maxTextureSize_ = std::min(info.max_texture_width, info.max_texture_height);
}

Renderer::~Renderer() {
    // Pictures and texts own their slots and can outlive this object; clearing the shared link
    // tells the slots that the SDL renderer is gone.
    link_->renderer = nullptr;
}

void Renderer::draw(DisplayObject& root, const StageFit& fit) {
    stats_ = FrameStats{};
    // With scale 2 and offset 10, stage x 100 lands on pixel 210.
    fitMatrix_ = Matrix{fit.scale(), 0, 0, fit.scale(), fit.offsetX(), fit.offsetY()};
    // Beyond these limits the quad is stretched instead: at a fit of 6, text is rasterised at 4
    // and drawn 1.5 times larger.
    textScale_ = std::clamp(fit.scale(), 0.25, 4.0);
    clipping_ = false;
    output_ = SDL_Rect{0, 0, 0, 0};
    SDL_GetRendererOutputSize(renderer_, &output_.w, &output_.h);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);  // untextured shapes blend too
    drawNode(root, fitMatrix_, ColorTransform{}, 1);
    if (clipping_) SDL_RenderSetClipRect(renderer_, nullptr);
}

void Renderer::drawNode(DisplayObject& node, const Matrix& parent, const ColorTransform& parentColor,
                        double parentAlpha) {
    if (!node.visible() || node.isMask() || node.isHitArea()) return;
    const double alpha = parentAlpha * node.alpha();
    if (alpha <= 0) return;
    const Matrix m = node.matrix().concat(parent);
    const ColorTransform ct = node.colorTransform().concat(parentColor);

    // Saved before pushMask() overwrites the clip. When that returns false the clip is unchanged,
    // so the early return has nothing to restore.
    const SDL_Rect savedClip = clip_;
    const bool hadClip = clipping_;
    if (node.mask() && !pushMask(*node.mask())) return;
    switch (node.kind()) {
    case DisplayObject::Kind::Bitmap: drawBitmap(static_cast<Bitmap&>(node), m, ct, alpha); break;
    case DisplayObject::Kind::TextField: drawText(static_cast<TextField&>(node), m, ct, alpha); break;
    case DisplayObject::Kind::Shape: drawShape(static_cast<Shape&>(node), m, ct, alpha); break;
    case DisplayObject::Kind::Container: drawChildren(node, m, ct, alpha); break;
    }
    // Siblings drawn next must see the enclosing clip again, both in the members that canShow()
    // reads and in SDL's own state.
    if (node.mask()) {
        clip_ = savedClip;
        clipping_ = hadClip;
        SDL_RenderSetClipRect(renderer_, clipping_ ? &clip_ : nullptr);
    }
}

void Renderer::drawChildren(DisplayObject& node, const Matrix& m, const ColorTransform& ct, double alpha) {
    auto& container = static_cast<DisplayObjectContainer&>(node);
    // List order is drawing order: later children cover earlier ones.
    for (const std::shared_ptr<DisplayObject>& child : container.children()) drawNode(*child, m, ct, alpha);
}

bool Renderer::pushMask(const DisplayObject& mask) {
    // The mask is placed by its own position in the tree, not by the masked node's matrix. That
    // matrix ends in stage units, so the fit is added to reach pixels.
    const Rect box = mask.concatenatedMatrix().concat(fitMatrix_).transformRect(mask.getBounds(nullptr));
    const int left = int(std::lround(box.left()));
    const int top = int(std::lround(box.top()));
    // Edges are rounded, not the width: 10.4 to 20.6 becomes 10 to 21, 11 wide, so masks sharing
    // an edge meet without a gap.
    SDL_Rect rect{left, top, int(std::lround(box.right())) - left, int(std::lround(box.bottom())) - top};
    if (clipping_) {
        SDL_Rect both;
        if (!SDL_IntersectRect(&clip_, &rect, &both)) return false;
        rect = both;
    }
    if (rect.w <= 0 || rect.h <= 0) return false;
    clip_ = rect;
    clipping_ = true;
    SDL_RenderSetClipRect(renderer_, &clip_);
    return true;
}

TextureSlot* Renderer::pictureSlot(BitmapData& data) {
    // The cast gives null for an empty cache or one of another type. Such a cache, or a slot of
    // another renderer, is replaced and then filled below.
    auto* slot = dynamic_cast<TextureSlot*>(data.renderCache());
    if (!slot || !slot->belongsTo(renderer_)) {
        data.setRenderCache(std::make_unique<TextureSlot>(link_));
        slot = static_cast<TextureSlot*>(data.renderCache());
    } else if (slot->version() == data.version()) {
        return slot->texture() ? slot : nullptr;
    }
    ++stats_.uploads;
    if (maxTextureSize_ > 0 && std::max(data.width(), data.height()) > maxTextureSize_) {
        logLine("a " + std::to_string(data.width()) + "x" + std::to_string(data.height()) +
                " picture is larger than the renderer's textures (" + std::to_string(maxTextureSize_) + ")");
        // The version is passed even without pixels, so the next frame finds the slot current and
        // returns early instead of logging again.
        slot->upload(nullptr, 0, 0, data.version());
        return nullptr;
    }
    return slot->upload(data.pixels().data(), data.width(), data.height(), data.version()) ? slot : nullptr;
}

TextureSlot* Renderer::textSlot(TextField& field) {
    auto* slot = dynamic_cast<TextureSlot*>(field.renderCache());
    if (!slot || !slot->belongsTo(renderer_)) {
        field.setRenderCache(std::make_unique<TextureSlot>(link_));
        slot = static_cast<TextureSlot*>(field.renderCache());
    } else if (slot->version() == field.version() && slot->scale == textScale_) {
        return slot->texture() ? slot : nullptr;
    }
    ++stats_.uploads;
    // Set before rasterising, so a text that yields no image is not tried again until its version
    // or the scale changes.
    slot->scale = textScale_;
    if (!text_.rasterise(field, textScale_, textImage_)) {
        slot->upload(nullptr, 0, 0, field.version());
        slot->textPixels.clear();
        return nullptr;
    }
    slot->offsetX = textImage_.x;
    slot->offsetY = textImage_.y;
    // Copied, not swapped: the slot and the scratch image each keep their storage.
    slot->textPixels.assign(textImage_.rgba.begin(), textImage_.rgba.end());
    // The slot needs its own pixels because drawQuad() may want them for the silhouette in a later
    // frame, when the scratch image holds another text.
    const bool ok = slot->upload(slot->textPixels.data(), textImage_.width, textImage_.height, field.version());
    return ok ? slot : nullptr;
}

void Renderer::drawBitmap(const Bitmap& bitmap, const Matrix& m, const ColorTransform& ct, double alpha) {
    BitmapData* data = bitmap.bitmapData().get();
    if (!data || data->empty()) return;
    if (!waitForPictures_ && !data->pixelsReady() && bitmap.standIn() && !bitmap.standIn()->empty()) {
        data = bitmap.standIn().get();
        DrawChanges::note();  // draw again next tick, until the picture itself is there
    }
    TextureSlot* slot = pictureSlot(*data);
    if (!slot) return;
    // Bitmaps sharing one picture share its texture, so the mode is switched whenever the next one
    // wants a different smoothing.
    if (slot->smoothing != bitmap.smoothing()) {
        slot->smoothing = bitmap.smoothing();
        SDL_SetTextureScaleMode(slot->texture(), slot->smoothing ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    }
    drawQuad(*slot, data->pixels().data(), m, 0, 0, data->unitWidth(), data->unitHeight(), ct, alpha);
}

void Renderer::drawText(TextField& field, const Matrix& m, const ColorTransform& ct, double alpha) {
    TextureSlot* slot = textSlot(field);
    if (!slot) return;
    // Slot sizes are in raster pixels and the matrix expects units: 300 pixels at scale 1.5 are
    // 200 units, which a fit of 1.5 brings back to 300 pixels.
    const double s = slot->scale;
    drawQuad(*slot, slot->textPixels.data(), m, slot->offsetX / s, slot->offsetY / s, slot->width() / s,
             slot->height() / s, ct, alpha);
}

void Renderer::drawShape(const Shape& shape, const Matrix& m, const ColorTransform& ct, double alpha) {
    if (shape.commands().empty()) return;
    shapes_.clear();
    // The matrix and colour go into the vertices, so all fills of the shape fit in one call, in
    // their order.
    for (const FillCommand& fill : shape.commands()) shapes_.add(fill, m, ct, alpha);
    if (shapes_.indices().empty()) return;
    ++stats_.shapes;
    SDL_RenderGeometry(renderer_, nullptr, shapes_.vertices().data(), int(shapes_.vertices().size()),
                       shapes_.indices().data(), int(shapes_.indices().size()));
}

void Renderer::drawQuad(TextureSlot& slot, const uint8_t* pixels, const Matrix& m, double x, double y, double w,
                        double h, const ColorTransform& ct, double alpha) {
    const SDL_Color color{unit(ct.redMultiplier), unit(ct.greenMultiplier), unit(ct.blueMultiplier),
                          unit(ct.alphaMultiplier * alpha)};
    // Tested after rounding: an alpha of 0.001 is 0.255 of 255, which becomes 0.
    if (color.a == 0) return;
    if (!canShow(m, x, y, w, h)) {
        ++stats_.culledQuads;
        return;
    }
    // An opaque picture at full alpha covers what lies under it: no blending.
    const bool cover = slot.opaque() && color.a == 255;
    SDL_SetTextureBlendMode(slot.texture(), cover ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    if (cover) ++stats_.opaqueQuads;
    emitQuad(slot.texture(), m, x, y, w, h, color);

    // Additive blending scales the colour by its alpha, so an offset of 100 at alpha 128 adds
    // about 50 where the silhouette is solid.
    const SDL_Color offset{byte(ct.redOffset), byte(ct.greenOffset), byte(ct.blueOffset), color.a};
    if (offset.r == 0 && offset.g == 0 && offset.b == 0) return;
    SDL_Texture* white = slot.silhouette(pixels);
    if (!white) return;
    SDL_SetTextureBlendMode(white, SDL_BLENDMODE_ADD);
    // The silhouette is a texture of its own and must be scaled like the picture for their edges
    // to match.
    SDL_SetTextureScaleMode(white, slot.smoothing ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    ++stats_.additivePasses;
    emitQuad(white, m, x, y, w, h, offset);
}

bool Renderer::canShow(const Matrix& m, double x, double y, double w, double h) const {
    const Rect box = m.transformRect(Rect{x, y, w, h});
    const SDL_Rect& area = clipping_ ? clip_ : output_;
    // An output of unknown size culls nothing.
    if (area.w <= 0 || area.h <= 0) return true;
    // A quad that only touches the area is culled: one starting at x 800 shows nothing in an
    // output 800 wide. A rotated quad is judged by its bounding box, so it may pass without
    // showing, but is not culled wrongly.
    return box.right() > area.x && box.left() < area.x + area.w && box.bottom() > area.y &&
           box.top() < area.y + area.h;
}

void Renderer::emitQuad(SDL_Texture* texture, const Matrix& m, double x, double y, double w, double h,
                        SDL_Color color) {
    if (m.b == 0 && m.c == 0) {
        // Axis-aligned (mirrored when a scale is negative): the fast copy path.
        double left = m.a * x + m.tx, top = m.d * y + m.ty;
        double width = m.a * w, height = m.d * h;
        int flip = SDL_FLIP_NONE;
        // SDL wants a positive size, so a mirrored quad is moved and flipped: a = -2, tx = 100, x
        // = 0 and w = 30 give left 100, width -60, which become left 40, width 60.
        if (width < 0) {
            left += width;
            width = -width;
            flip |= SDL_FLIP_HORIZONTAL;
        }
        if (height < 0) {
            top += height;
            height = -height;
            flip |= SDL_FLIP_VERTICAL;
        }
        const SDL_FRect dst{float(left), float(top), float(width), float(height)};
        // The mods stay on the texture, which other bitmaps may share, so they are set for each
        // copy.
        SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
        SDL_SetTextureAlphaMod(texture, color.a);
        SDL_RenderCopyExF(renderer_, texture, nullptr, &dst, 0, nullptr, SDL_RendererFlip(flip));
        ++stats_.copyQuads;
        return;
    }
    // Geometry ignores the texture's mods: the colour goes in the vertices.
    const Point corners[4] = {m.transformPoint({x, y}), m.transformPoint({x + w, y}),
                              m.transformPoint({x + w, y + h}), m.transformPoint({x, y + h})};
    // Texture coordinates in the same order as the corners; mirroring needs no flip here, as the
    // transformed corners carry it.
    const float u[4] = {0, 1, 1, 0};
    const float v[4] = {0, 0, 1, 1};
    SDL_Vertex vertices[4];
    for (int i = 0; i < 4; ++i)
        vertices[i] = SDL_Vertex{{float(corners[i].x), float(corners[i].y)}, color, {u[i], v[i]}};
    SDL_RenderGeometry(renderer_, texture, vertices, 4, kQuadIndices, 6);
    ++stats_.geometryQuads;
}

}  // namespace tnd
