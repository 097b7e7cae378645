// Measures, each against a baseline taken in the same run:
// - a scroll view's tick while a 40-row masked list glides (motion and
//   culling) against setting the container's y once per tick;
// - a tap routed to one of 200 buttons registered with the input manager
//   against the same tap on a stage without the manager;
// - 18 gauge swaps per tick through the picture cache against reading 18
//   slots of a plain vector; and the cache's construction (100 gauge levels)
//   against loading the gauge picture alone.
// Counts heap allocations in the per-tick parts, which should be 0.
// Usage: bench_input [ticks]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "engine/data/Diagnostics.h"
#include "engine/display/Bitmap.h"
#include "engine/display/Shape.h"
#include "engine/display/Sprite.h"
#include "engine/display/Stage.h"
#include "engine/render/PictureLibrary.h"
#include "input/MyClickManager.h"
#include "input/MyScroll.h"
#include "shell/BitmapDataMaster.h"

#include "common/AllocationCounter.h"
#include "common/FigureLine.h"

using namespace tnd;


namespace {

using Clock = std::chrono::steady_clock;

double microsSince(Clock::time_point start, int count) {
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count() / count;
}

// Allocations are counted per measured run, for the part and its baseline.
void report(const char* what, const char* key, double us, double baselineUs, long allocs, long baselineAllocs) {
    std::printf("%-30s %9.3f us  baseline %9.3f us  ratio %6.1f  allocations %ld (baseline %ld)\n", what, us,
                baselineUs, baselineUs > 0 ? us / baselineUs : 0.0, allocs, baselineAllocs);
    bench::figureLine(std::string("input.") + key, us, "us");
    bench::figureLine(std::string("input.") + key + "_allocs", double(allocs), "count");
}

std::shared_ptr<Sprite> row(double y) {
    auto r = std::make_shared<Sprite>();
    auto fill = std::make_shared<Shape>();
    fill->fillRoundRect(0, 0, 600, 120, 20, 0xFFF6E6);
    r->addChild(fill);
    r->setY(y);
    return r;
}

void benchScroll(int ticks) {
    auto stage = std::make_shared<Stage>();
    auto container = std::make_shared<Sprite>();
    for (int i = 0; i < 40; ++i) container->addChild(row(i * 130));
    container->setY(100);
    stage->addChild(container);
    auto mask = std::make_shared<Shape>();
    mask->fillRect(0, 100, 640, 700, 0xFFFFFF);
    stage->addChild(mask);
    container->setMask(mask);
    MyScroll scroll(*container, *stage);
    scroll._start();

    long before = bench::allocationCount();
    auto start = Clock::now();
    for (int i = 0; i < ticks; ++i) container->setY(100 - (i % 1000));
    const double baseline = microsSince(start, ticks);
    const long baselineAllocs = bench::allocationCount() - before;

    scroll.play_loop();  // builds the row cache
    before = bench::allocationCount();
    start = Clock::now();
    for (int i = 0; i < ticks; ++i) {
        if (scroll.loopMovementY == 0) {  // keep it gliding: a new flick
            container->setY(100);
            scroll.loopMovementY = -60;
            scroll.movementY = 60;
        }
        scroll.play_loop();
    }
    report("scroll tick, gliding 40 rows", "scroll_tick", microsSince(start, ticks), baseline, bench::allocationCount() - before, baselineAllocs);
}

void benchTaps(int taps) {
    auto stage = std::make_shared<Stage>();
    std::vector<std::shared_ptr<Sprite>> buttons;
    for (int i = 0; i < 200; ++i) {
        auto b = std::make_shared<Sprite>();
        auto fill = std::make_shared<Shape>();
        fill->fillRect(0, 0, 30, 30, 0x4CC46A);
        b->addChild(fill);
        b->setX((i % 20) * 32);
        b->setY((i / 20) * 32);
        stage->addChild(b);
        buttons.push_back(b);
    }
    auto tapAll = [&] {
        auto start = Clock::now();
        for (int i = 0; i < taps; ++i) {
            stage->pointerDown(0, 15 + 32 * (i % 20), 15);
            stage->pointerUp(0, 15 + 32 * (i % 20), 15);
        }
        return microsSince(start, taps);
    };
    long before = bench::allocationCount();
    const double baseline = tapAll();
    const long baselineAllocs = bench::allocationCount() - before;
    MyClickManager clicks(*stage, -0.3);
    int clicked = 0;
    for (const auto& b : buttons) clicks.addEventListener(b.get(), [&](PointerEvent&) { ++clicked; });
    before = bench::allocationCount();
    const double managed = tapAll();
    report("tap, 200 registered buttons", "tap", managed, baseline, bench::allocationCount() - before, baselineAllocs);
    if (clicked != taps) std::printf("  (expected %d clicks, got %d)\n", taps, clicked);
}

void benchGauges(int ticks) {
    Diagnostics diagnostics;
    PictureLibrary pictures(std::string(TND_SOURCE_ASSET_DIR) + "/pictures", diagnostics);
    long before = bench::allocationCount();
    auto start = Clock::now();
    std::shared_ptr<BitmapData> alone = pictures.get("g_bit");
    const double loadUs = microsSince(start, 1);
    const long loadAllocs = bench::allocationCount() - before;
    before = bench::allocationCount();
    start = Clock::now();
    BitmapDataMaster master(pictures);
    report("picture cache construction", "cache_construction", microsSince(start, 1), loadUs, bench::allocationCount() - before, loadAllocs);

    std::vector<std::shared_ptr<BitmapData>> plain(101, alone);
    std::vector<std::shared_ptr<Bitmap>> gauges;
    for (int j = 0; j < 18; ++j) gauges.push_back(std::make_shared<Bitmap>());
    before = bench::allocationCount();
    start = Clock::now();
    for (int i = 0; i < ticks; ++i)
        for (int j = 0; j < 18; ++j) gauges[j]->setBitmapData(plain[(i + j) % 100]);
    const double baseline = microsSince(start, ticks);
    const long baselineAllocs = bench::allocationCount() - before;
    for (int j = 0; j < 100; ++j) master.gauge_mask(j);
    before = bench::allocationCount();
    start = Clock::now();
    for (int i = 0; i < ticks; ++i)
        for (int j = 0; j < 18; ++j) gauges[j]->setBitmapData(master.gauge_mask((i + j) % 100));
    report("18 gauge swaps per tick", "gauge_swaps", microsSince(start, ticks), baseline, bench::allocationCount() - before, baselineAllocs);
    if (!diagnostics.empty()) std::printf("%s", diagnostics.format().c_str());
}

}  // namespace

int main(int argc, char** argv) {
    const int ticks = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20000;
    benchScroll(ticks);
    benchTaps(ticks / 10);
    benchGauges(ticks);
    return 0;
}
