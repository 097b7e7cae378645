#include "engine/render/BoxBlur.h"

#include "engine/display/BitmapData.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace tnd {

namespace {

// One pass along one axis: `count` lines of `length` pixels; pixel i of line
// j is at values[(j * lineStride + i * step) * 4]. A running sum over a window
// of 2r+1 pixels, with the edge pixels repeated past the ends.
void blurLines(std::vector<uint32_t>& values, std::vector<uint32_t>& line, int length, int count, int step,
               int lineStride, int radius) {
    const uint32_t window = uint32_t(2 * radius + 1);
    line.resize(size_t(length) * 4);
    for (int j = 0; j < count; ++j) {
        uint32_t* base = values.data() + size_t(j) * lineStride * 4;
        for (int i = 0; i < length; ++i)
            for (int ch = 0; ch < 4; ++ch) line[size_t(i) * 4 + ch] = base[size_t(i) * step * 4 + ch];
        uint32_t sum[4] = {0, 0, 0, 0};
        for (int k = -radius; k <= radius; ++k) {
            int i = std::clamp(k, 0, length - 1);
            for (int ch = 0; ch < 4; ++ch) sum[ch] += line[size_t(i) * 4 + ch];
        }
        for (int i = 0; i < length; ++i) {
            for (int ch = 0; ch < 4; ++ch) base[size_t(i) * step * 4 + ch] = (sum[ch] + window / 2) / window;
            int out = std::max(i - radius, 0);
            int in = std::min(i + radius + 1, length - 1);
            for (int ch = 0; ch < 4; ++ch) sum[ch] += line[size_t(in) * 4 + ch] - line[size_t(out) * 4 + ch];
        }
    }
}

}  // namespace

void BoxBlur::apply(BitmapData& picture, int radius, int passes) {
    if (radius <= 0 || passes <= 0 || picture.empty()) return;
    const int w = picture.width();
    const int h = picture.height();
    radius = std::min(radius, std::max(w, h));  // caps the work: a wider window only repeats edges
    const std::vector<uint8_t>& src = picture.pixels();

    std::vector<uint32_t> values(src.size());
    for (size_t p = 0; p < src.size(); p += 4) {
        uint32_t a = src[p + 3];
        for (int ch = 0; ch < 3; ++ch) values[p + ch] = (src[p + ch] * a + 127) / 255;
        values[p + 3] = a;
    }
    std::vector<uint32_t> line;
    for (int pass = 0; pass < passes; ++pass) {
        blurLines(values, line, w, h, 1, w, radius);
        blurLines(values, line, h, w, w, 1, radius);
    }
    std::vector<uint8_t> out(src.size());
    for (size_t p = 0; p < out.size(); p += 4) {
        uint32_t a = values[p + 3];
        for (int ch = 0; ch < 3; ++ch) out[p + ch] = a == 0 ? 0 : uint8_t(std::min<uint32_t>(255, (values[p + ch] * 255 + a / 2) / a));
        out[p + 3] = uint8_t(a);
    }
    picture.setPixels(std::move(out));
}

}  // namespace tnd
