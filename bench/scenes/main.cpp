// Scene creation benchmark: each top-level symbol of the art (one no other
// symbol contains: the scenes, the loading cover, the dialogs) created with
// a cold picture cache reading the build's picture atlas, as a scene switch
// does, and then drawn once (the first draw uploads its textures). In the
// same run: the same creation with no atlas (every picture rasterised at
// run time), and the baseline, the creation with every picture already in
// the cache (building the nodes alone). Goal: creation and first draw
// within one tick (41.7 ms), so that the loading cover never stalls. The
// draws are a window's (a picture still decoding shows its stand-in); "next
// draw" is the draw one tick later, where the large forms have arrived.
// Usage: bench_scenes [runs]
#include "engine/art/ArtLibrary.h"
#include "engine/data/Diagnostics.h"
#include "engine/display/MovieClip.h"
#include "engine/render/PictureLibrary.h"
#include "engine/render/Renderer.h"
#include "engine/render/VideoOutput.h"
#include "launcher/GameClasses.h"
#include "launcher/GameSession.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "common/FigureLine.h"
#include "common/TempFolder.h"

using namespace tnd;
using Steady = std::chrono::steady_clock;

namespace {

constexpr double kTickMs = 1000.0 / 24;

double since(Steady::time_point start) {
    return std::chrono::duration<double, std::milli>(Steady::now() - start).count();
}

struct Spread {
    double median = 0, low = 0, high = 0;
};

Spread spread(std::vector<double> values) {
    if (values.empty()) return {};
    std::sort(values.begin(), values.end());
    return {values[values.size() / 2], values.front(), values.back()};
}

// Symbols that no other symbol contains.
std::vector<std::string> topLevelSymbols(const ArtLibrary& art) {
    std::set<std::string> contained;
    for (const auto& [name, def] : art.symbols())
        for (const LayerDef& layer : def.layers)
            if (layer.kind == LayerDef::Kind::Symbol) contained.insert(layer.ref);
    std::vector<std::string> top;
    for (const auto& [name, def] : art.symbols())
        if (!contained.count(name)) top.push_back(name);
    return top;
}

// Reads one pixel back so that the frame is really drawn before the clock stops.
void finishFrame(VideoOutput& video) {
    uint32_t pixel = 0;
    SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(video.sdlRenderer(), &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
    video.present();
}

class SceneBench {
public:
    SceneBench()
        : pictureDir_(std::string(TND_SOURCE_ASSET_DIR) + "/pictures"),
          atlasDir_(std::string(TND_GENERATED_DIR) + "/pictures") {
        art_.setPictureLoader([this](const std::string& name, double scale, double blur) {
            return pictures_->get(name, scale, blur);
        });
        bindGameClasses(art_);
        art_.loadFolder(TND_SOURCE_ASSET_DIR, problems_);
    }

    bool open(std::string& error) {
        if (!problems_.empty()) {
            error = problems_.format();
            return false;
        }
        VideoConfig config;
        config.headless = true;
        if (!video_.open(config, error)) return false;
        video_.renderer().setWaitForPictures(false);
        return true;
    }

    const ArtLibrary& art() const { return art_; }

    struct Times {
        double cold = 0, draw = 0, next = 0, runTime = 0, warm = 0;
    };

    // Creates the symbol with a fresh picture cache on the atlas, draws it
    // once, creates it again from the now warm cache, then once more with a
    // fresh cache and no atlas; ms of each.
    Times run(const std::string& symbol) {
        Times t;
        pictures_ = std::make_unique<PictureLibrary>(pictureDir_, problems_, atlasDir_);
        auto start = Steady::now();
        std::shared_ptr<MovieClip> clip = art_.create(symbol);
        t.cold = since(start);
        start = Steady::now();
        video_.draw(*clip);
        finishFrame(video_);
        t.draw = since(start);
        SDL_Delay(Uint32(kTickMs));
        start = Steady::now();
        video_.draw(*clip);
        finishFrame(video_);
        t.next = since(start);
        start = Steady::now();
        art_.create(symbol);
        t.warm = since(start);
        pictures_ = std::make_unique<PictureLibrary>(pictureDir_, problems_);
        start = Steady::now();
        art_.create(symbol);
        t.runTime = since(start);
        return t;
    }

private:
    std::string pictureDir_;
    std::string atlasDir_;
    Diagnostics problems_;
    std::unique_ptr<PictureLibrary> pictures_;
    ArtLibrary art_;
    VideoOutput video_;
};

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
    VideoOutput::useHeadlessDrivers();
    // The screens' classes reach the game's root as they are built: a
    // headless game on a fresh folder provides it.
    tnd::bench::TempFolder folder;
    LaunchOptions options;
    options.headless = true;
    options.dataDir = folder.path();
    GameSession game(options);
    if (!game.start()) {
        std::fprintf(stderr, "bench_scenes: the game did not start\n");
        return 1;
    }
    SceneBench bench;
    std::string error;
    if (!bench.open(error)) {
        std::fprintf(stderr, "bench_scenes: %s\n", error.c_str());
        return 1;
    }
    const std::vector<std::string> symbols = topLevelSymbols(bench.art());
    // One untimed round first: the renderer compiles its shaders on its first draws.
    for (const std::string& symbol : symbols) bench.run(symbol);
    std::printf("creating each top-level symbol from a cold picture cache, then its first draw; median (min-max) "
                "of %d, ms; tick %.1f ms\n",
                runs, kTickMs);
    std::printf("  %-17s %19s %19s %19s %19s %19s %8s %7s\n", "symbol", "cold, atlas", "first draw", "next draw",
                "cold, run time", "baseline: warm", "x warm", "% tick");
    for (const std::string& symbol : symbols) {
        std::vector<double> colds, draws, nexts, runTimes, warms, totals;
        for (int i = 0; i < runs; ++i) {
            const SceneBench::Times t = bench.run(symbol);
            colds.push_back(t.cold);
            draws.push_back(t.draw);
            nexts.push_back(t.next);
            runTimes.push_back(t.runTime);
            warms.push_back(t.warm);
            totals.push_back(t.cold + t.draw);
        }
        const Spread c = spread(colds), d = spread(draws), n = spread(nexts), r = spread(runTimes), w = spread(warms);
        std::printf("  %-17s %6.2f (%5.2f-%5.2f) %6.2f (%5.2f-%5.2f) %6.2f (%5.2f-%5.2f) %6.2f (%5.2f-%5.2f) %6.3f "
                    "(%5.3f-%5.3f) %8.1f %6.0f%%\n",
                    symbol.c_str(), c.median, c.low, c.high, d.median, d.low, d.high, n.median, n.low, n.high,
                    r.median, r.low, r.high,
                    w.median, w.low, w.high, c.median / w.median, 100 * spread(totals).median / kTickMs);
        bench::figureLine("scene." + symbol + ".create_and_draw", spread(totals).median, "ms");
    }
    return 0;
}
