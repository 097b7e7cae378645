// Scene creation benchmark: each top-level symbol of the art (one no other
// symbol contains: the scenes, the loading cover, the dialogs) created with
// a cold picture cache, as a scene switch does, and then drawn once (the
// first draw uploads its textures). Baseline, in the same run: the same
// creation with every picture already in the cache (building the nodes
// alone). Goal: creation and first draw within one tick (41.7 ms), so that
// the loading cover never stalls.
// Usage: bench_scenes [runs]
#include "engine/art/ArtLibrary.h"
#include "engine/data/Diagnostics.h"
#include "engine/display/MovieClip.h"
#include "engine/render/PictureLibrary.h"
#include "engine/render/VideoOutput.h"
#include "shell/GameClasses.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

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
    SceneBench() : pictureDir_(std::string(TND_SOURCE_ASSET_DIR) + "/pictures") {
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
        return video_.open(config, error);
    }

    const ArtLibrary& art() const { return art_; }

    // Creates the symbol with a fresh picture cache, then again from the now
    // warm cache, then draws it once; ms of each.
    void run(const std::string& symbol, double& cold, double& warm, double& draw) {
        pictures_ = std::make_unique<PictureLibrary>(pictureDir_, problems_);
        auto start = Steady::now();
        std::shared_ptr<MovieClip> clip = art_.create(symbol);
        cold = since(start);
        start = Steady::now();
        art_.create(symbol);
        warm = since(start);
        start = Steady::now();
        video_.draw(*clip);
        finishFrame(video_);
        draw = since(start);
    }

private:
    std::string pictureDir_;
    Diagnostics problems_;
    std::unique_ptr<PictureLibrary> pictures_;
    ArtLibrary art_;
    VideoOutput video_;
};

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
    VideoOutput::useHeadlessDrivers();
    SceneBench bench;
    std::string error;
    if (!bench.open(error)) {
        std::fprintf(stderr, "bench_scenes: %s\n", error.c_str());
        return 1;
    }
    const std::vector<std::string> symbols = topLevelSymbols(bench.art());
    // One untimed round first: the renderer compiles its shaders on its first draws.
    for (const std::string& symbol : symbols) {
        double cold, warm, draw;
        bench.run(symbol, cold, warm, draw);
    }
    std::printf("creating each top-level symbol from a cold picture cache, then its first draw; median (min-max) "
                "of %d, ms; tick %.1f ms\n",
                runs, kTickMs);
    std::printf("  %-18s %20s %20s %20s %9s %8s\n", "symbol", "cold create", "first draw", "baseline: warm",
                "x warm", "% tick");
    for (const std::string& symbol : symbols) {
        std::vector<double> colds, warms, draws, totals;
        for (int i = 0; i < runs; ++i) {
            double cold, warm, draw;
            bench.run(symbol, cold, warm, draw);
            colds.push_back(cold);
            warms.push_back(warm);
            draws.push_back(draw);
            totals.push_back(cold + draw);
        }
        const Spread c = spread(colds), d = spread(draws), w = spread(warms), t = spread(totals);
        std::printf("  %-18s %7.2f (%5.2f-%5.2f) %7.2f (%5.2f-%5.2f) %7.3f (%5.3f-%5.3f) %9.1f %7.0f%%\n",
                    symbol.c_str(), c.median, c.low, c.high, d.median, d.low, d.high, w.median, w.low, w.high,
                    c.median / w.median, 100 * t.median / kTickMs);
    }
    return 0;
}
