// Drawing benchmark: the same quads through the display tree and as raw SDL
// calls, in the same run, on each render driver. Prints ms per frame and the
// ratio tree / raw. Usage: bench_draw [frames] [screenshot-prefix]
#include "engine/display/Bitmap.h"
#include "engine/display/Stage.h"
#include "engine/display/TextField.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextRasteriser.h"
#include "engine/render/VideoOutput.h"

#include <SDL.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <numbers>
#include <string>
#include <vector>

#include "common/AllocationCounter.h"
#include "common/FigureLine.h"

using namespace tnd;


namespace {

// Odd-numbered pictures are the turning ones, so kPictures / 2 in main's heading is their exact
// number, for an odd total too.
constexpr int kPictures = 300;
constexpr int kTexts = 20;
// Side of a jewel, used both for the bitmap in pixels and for the raw quads in stage units, so the
// two scenes keep equal sizes only while they share it.
constexpr int kSize = 64;

// A soft round jewel: radial falloff, alpha edge.
std::shared_ptr<BitmapData> jewel(uint32_t rgb) {
    std::vector<uint8_t> px(kSize * kSize * 4);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            // Samples at pixel centres and maps them to -1..1, so the picture is symmetric: x = 0
            // gives -0.984 and x = 63 gives +0.984.
            double dx = (x + 0.5) / kSize * 2 - 1, dy = (y + 0.5) / kSize * 2 - 1;
            double d = std::sqrt(dx * dx + dy * dy);
            uint8_t* p = &px[(y * kSize + x) * 4];
            // Falls from 1 at the centre to 0.5 at the rim. In the corners d is about 1.39 and
            // light about 0.30, so the colour bytes never go negative.
            double light = 1 - 0.5 * d;
            p[0] = uint8_t(((rgb >> 16) & 255) * light);
            p[1] = uint8_t(((rgb >> 8) & 255) * light);
            p[2] = uint8_t((rgb & 255) * light);
            // Alpha is the full 230 up to d = 0.875, then drops to 0 at d = 1; d = 0.9375 gives
            // 115. The clamp is needed because (1 - d) is negative in the corners, and converting
            // a negative double to uint8_t is undefined.
            p[3] = uint8_t(std::clamp((1 - d) * 8, 0.0, 1.0) * 230);
        }
    }
    return std::make_shared<BitmapData>(kSize, kSize, std::move(px));
}

// Position is the top-left corner in stage units, which is also the pivot; rotation is in degrees
// and is ignored unless rotated is set.
struct Item {
    double x, y, rotation;
    bool rotated;
    int picture;
};

struct Scene {
    std::vector<std::shared_ptr<BitmapData>> pictures;
    std::vector<Item> items;
    std::vector<std::string> texts;
};

Scene makeScene() {
    Scene scene;
    // The item loop picks pictures with i % 6, so this list must keep at least six colours.
    for (uint32_t rgb : {0xE0115Fu, 0x0F52BAu, 0x50C878u, 0xFFC87Cu, 0x9966CCu, 0x7FFFD4u})
        scene.pictures.push_back(jewel(rgb));
    for (int i = 0; i < kPictures; ++i) {
        // The multipliers scatter the items the same way on every run. Item 21 lands at x = 777 %
        // 600 = 177, y = 1113 % 1100 - 100 = -87, with rotation 231, turning, picture 3.
        // Neighbouring items use different pictures, so the texture changes from quad to quad.
        scene.items.push_back({double((i * 37) % 600), double((i * 53) % 1100) - 100, double(i * 11 % 360),
                               i % 2 == 1, i % 6});
    }
    // The number makes each string different, so no two lines could share one text image.
    for (int i = 0; i < kTexts; ++i) scene.texts.push_back("보석 " + std::to_string(i + 1) + " 레벨 " + std::to_string(i * 50));
    return scene;
}

double millis(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// Reads one pixel so the frame has really been drawn before the clock stops.
void finish(SDL_Renderer* r) {
    uint32_t pixel = 0;
    SDL_Rect one{0, 0, 1, 1};
    // Must come before the present, since the back buffer's content is not defined afterwards. The
    // pitch of 4 is one RGBA pixel.
    SDL_RenderReadPixels(r, &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
    SDL_RenderPresent(r);
}

// The scene as a display tree, drawn by the Renderer.
struct TreeScene {
    TreeScene(const Scene& scene) : scene(scene) {
        for (const Item& item : scene.items) {
            auto b = std::make_shared<Bitmap>(scene.pictures[size_t(item.picture)]);
            b->setX(item.x);
            b->setY(item.y);
            stage.addChild(b);
            // Kept in the order of scene.items, because frame() pairs the two lists by index.
            bitmaps.push_back(b);
        }
        for (int i = 0; i < kTexts; ++i) {
            auto t = std::make_shared<TextField>();
            TextFormat format;
            format.size = 24;
            format.color = 0xFFFFFF;
            t->setFormat(format);
            t->setBoxSize(300, 40);
            t->setText(scene.texts[size_t(i)]);
            t->setX(20 + (i % 2) * 300);
            t->setY(i * 50 - 60.0);
            stage.addChild(t);
        }
    }
    void frame(VideoOutput& video, int f) {
        // Turns the odd items by 3 degrees a frame, so half of the pictures change between draws
        // and the rest stay still. Item 1 stands at 11 degrees in frame 0 and at 14 in frame 1.
        for (size_t i = 0; i < bitmaps.size(); ++i)
            if (scene.items[i].rotated) bitmaps[i]->setRotation(scene.items[i].rotation + f * 3);
        video.draw(stage);
    }

    // Only a reference, so the Scene must outlive this object; RawScene has the same need.
    const Scene& scene;
    Stage stage;
    std::vector<std::shared_ptr<Bitmap>> bitmaps;
};

// The same quads as direct SDL calls: the baseline.
struct RawScene {
    // The fit is taken once, and the text images and their rectangles are built for that scale.
    // All uploads and text rasterising happen here, outside the timed frames.
    RawScene(VideoOutput& video, const Scene& scene) : scene(scene), r(video.sdlRenderer()), fit(video.fit()) {
        for (const auto& p : scene.pictures) textures.push_back(upload(p->pixels().data(), kSize, kSize));
        for (int i = 0; i < kTexts; ++i) {
            TextField field;
            TextFormat format;
            format.size = 24;
            format.color = 0xFFFFFF;
            field.setFormat(format);
            field.setBoxSize(300, 40);
            field.setText(scene.texts[size_t(i)]);
            TextImage image;
            // Rasterised at the output scale, so the image is already in output pixels and its
            // rectangle uses the image's own size, shifted by the image's offset from the field's
            // position.
            video.text().rasterise(field, fit.scale(), image);
            texts.push_back(upload(image.rgba.data(), image.width, image.height));
            textRects.push_back({float(fit.toPixelX(20 + (i % 2) * 300) + image.x),
                                 float(fit.toPixelY(i * 50 - 60.0) + image.y), float(image.width),
                                 float(image.height)});
        }
    }
    // The textures belong to the video's SDL renderer, so this must run while that renderer still
    // exists; in measure() the video outlives the RawScene.
    ~RawScene() {
        for (SDL_Texture* t : textures) SDL_DestroyTexture(t);
        for (SDL_Texture* t : texts) SDL_DestroyTexture(t);
    }
    SDL_Texture* upload(const uint8_t* rgba, int w, int h) {
        SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        // SDL copies the pixels here, so the constructor's local TextImage may go away straight
        // after. The pitch assumes tightly packed rows of four bytes a pixel.
        SDL_UpdateTexture(t, nullptr, rgba, w * 4);
        return t;
    }
    void frame(int f) {
        // Two triangles that share the diagonal from corner 0 to corner 2.
        static const int indices[6] = {0, 1, 2, 0, 2, 3};
        const double s = fit.scale();
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        for (const Item& item : scene.items) {
            SDL_Texture* t = textures[size_t(item.picture)];
            const float x = float(fit.toPixelX(item.x)), y = float(fit.toPixelY(item.y));
            if (!item.rotated) {
                SDL_FRect dst{x, y, float(kSize * s), float(kSize * s)};
                SDL_RenderCopyExF(r, t, nullptr, &dst, 0, nullptr, SDL_FLIP_NONE);
                continue;
            }
            // The same angle as TreeScene::frame sets, in radians; the two must stay equal or the
            // scenes no longer draw the same quads.
            const double a = (item.rotation + f * 3) * std::numbers::pi / 180;
            // Cosine and sine already multiplied by the side in pixels, so the corners are plain
            // sums. At 90 degrees c is 0 and sn is the side: the top-right corner moves straight
            // below (x, y) and the bottom-left one straight to its left.
            const float c = float(std::cos(a) * kSize * s), sn = float(std::sin(a) * kSize * s);
            const SDL_Color white{255, 255, 255, 255};
            const SDL_Vertex v[4] = {{{x, y}, white, {0, 0}},
                                     {{x + c, y + sn}, white, {1, 0}},
                                     {{x + c - sn, y + sn + c}, white, {1, 1}},
                                     {{x - sn, y + c}, white, {0, 1}}};
            SDL_RenderGeometry(r, t, v, 4, indices, 6);
        }
        // Texts come after the pictures, the order in which TreeScene adds its children.
        for (size_t i = 0; i < texts.size(); ++i)
            SDL_RenderCopyExF(r, texts[i], nullptr, &textRects[i], 0, nullptr, SDL_FLIP_NONE);
    }

    const Scene& scene;
    SDL_Renderer* r;
    StageFit fit;
    std::vector<SDL_Texture*> textures;
    std::vector<SDL_Texture*> texts;
    std::vector<SDL_FRect> textRects;
};

// Tree and raw frames alternate, so that both see the same warm-up and load.
void measure(VideoOutput& video, const Scene& scene, int frames, double& treeMs, double& rawMs,
             size_t& treeAllocations, const std::string& shot) {
    TreeScene tree(scene);
    RawScene raw(video, scene);
    treeMs = rawMs = 0;
    treeAllocations = 0;
    // Frames -10 to -1 are warm-up: both scenes are drawn, but nothing is added to the totals.
    for (int f = -10; f < frames; ++f) {
        auto start = std::chrono::steady_clock::now();
        // The count brackets tree.frame alone, so allocations in finish() or in the raw frame are
        // not charged to the tree.
        const size_t before = bench::allocationCount();
        tree.frame(video, f);
        if (f >= 0) treeAllocations += bench::allocationCount() - before;
        finish(video.sdlRenderer());
        // Ends the tree's time and starts the raw one, and each span includes its own finish().
        auto middle = std::chrono::steady_clock::now();
        raw.frame(f);
        finish(video.sdlRenderer());
        auto end = std::chrono::steady_clock::now();
        if (f < 0) continue;
        treeMs += millis(middle - start);
        rawMs += millis(end - middle);
    }
    // main passes at least 1 frame, so the division is defined.
    treeMs /= frames;
    rawMs /= frames;
    if (shot.empty()) return;
    std::string error;
    // The last thing drawn was the raw scene, so the tree is drawn once more, untimed, before the
    // screenshot is saved.
    tree.frame(video, frames);
    if (!video.saveScreenshot(shot, error)) std::fprintf(stderr, "%s\n", error.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    // atoi gives 0 for text that is not a number, which becomes 1 frame; without an argument it is
    // 200.
    const int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
    const std::string shotPrefix = argc > 2 ? argv[2] : "";
    // Has to precede SDL_Init, which is where SDL chooses its video driver.
    VideoOutput::useHeadlessDrivers();
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "SDL: %s\n", SDL_GetError());
        return 1;
    }
    const Scene scene = makeScene();
    std::printf("%d pictures (%d rotated) + %d texts at 640 x 1160, %d frames\n", kPictures, kPictures / 2, kTexts,
                frames);
    std::printf("%-10s %10s %10s %8s %14s\n", "renderer", "tree ms", "raw ms", "ratio", "allocs/frame");
    for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
        SDL_RendererInfo info;
        if (SDL_GetRenderDriverInfo(i, &info) != 0) continue;
        // Declared inside the loop, so each driver gets its own output, gone before the next one
        // opens and before SDL_Quit.
        VideoOutput video;
        VideoConfig config;
        config.headless = true;
        config.visibleHeight = 1160;
        config.driverName = info.name;
        std::string error;
        if (!video.open(config, error)) {
            std::printf("%-10s unavailable: %s\n", info.name, error.c_str());
            continue;
        }
        double tree = 0, raw = 0;
        size_t treeAllocations = 0;
        // The driver name keeps the files apart: prefix "out-" on the software driver writes
        // out-software.png. An empty name means no screenshot.
        measure(video, scene, frames, tree, raw, treeAllocations,
                shotPrefix.empty() ? "" : shotPrefix + info.name + ".png");
        std::printf("%-10s %10.2f %10.2f %8.2f %14.2f\n", info.name, tree, raw, tree / raw,
                    double(treeAllocations) / frames);
        const std::string name = info.name;
        bench::figureLine("draw.tree_over_raw." + name, tree / raw, "x");
        bench::figureLine("draw.tree_ms." + name, tree, "ms");
        bench::figureLine("draw.allocs_per_frame." + name, double(treeAllocations) / frames, "count");
    }
    SDL_Quit();
    return 0;
}
