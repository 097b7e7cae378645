#pragma once

#include <memory>
#include <string>

struct _RsvgHandle;

namespace tnd {

class BitmapData;

// One SVG picture parsed by librsvg, which draws full SVG 1.1 (filters such
// as blur and drop shadow, clip paths, masks, patterns, text). Its size in
// units is the SVG's width and height; drawn at a scale it is
// round(width × scale) × round(height × scale) pixels, the whole picture
// stretched to exactly that. The build's atlas tool and the game's run-time
// fallback both draw through here, so the two give the same pixels.
class SvgDocument {
public:
    // Parses the text; ok() tells whether it gave a picture with a size.
    explicit SvgDocument(const std::string& svgText);
    ~SvgDocument();
    SvgDocument(const SvgDocument&) = delete;
    SvgDocument& operator=(const SvgDocument&) = delete;

    bool ok() const { return handle_ != nullptr; }
    // Why parsing or the last rasterise() failed, and the line it names (0: none).
    const std::string& error() const { return error_; }
    int errorLine() const { return errorLine_; }

    double width() const { return width_; }
    double height() const { return height_; }
    // Pixels along a side of `units` at `scale`.
    static int pixels(double units, double scale);

    // RGBA8 with straight alpha, scale pixels per unit; null (with error())
    // when librsvg cannot draw it or the picture would exceed BitmapData::maxPixels.
    std::shared_ptr<BitmapData> rasterise(double scale);

private:
    void fail(const std::string& message);

    _RsvgHandle* handle_ = nullptr;
    double width_ = 0;
    double height_ = 0;
    std::string error_;
    int errorLine_ = 0;
};

}  // namespace tnd
