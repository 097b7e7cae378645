// Measures, in the same run: one production tick of 18 unlocked jewels
// (GetPoint::_play_loop) against a bare loop over 18 doubles (the baseline),
// the heap allocations of steady ticks (should be 0), and the cost of one
// call of the header and letter formatters against std::to_string of the
// same value. Usage: bench_economy [ticks]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "common/AllocationCounter.h"
#include "common/FigureLine.h"
#include "economy/GetPoint.h"
#include "economy/KUtil.h"
#include "economy/Pro.h"
#include "engine/data/Diagnostics.h"

using namespace tnd;

namespace {

// Reads the clock itself, so it must be called right after the loop it measures; anything in
// between would be counted.
double nsPer(std::chrono::steady_clock::time_point start, long n) {
    return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() / n;
}

// Lists have 19 entries so that jewels 1 to 18 index them directly, as the baseline loop does with
// its cells.
Value unlockedRecord() {
    Value r = Value::emptyDict();
    r["ini"] = Value(int32_t{1});
    r["lv"] = Value(Value::IntList(19, 250));
    r["kaihouFlg"] = Value(Value::IntList(19, 6));
    r["timer"] = Value(Value::DoubleList(19, 0.0));
    return r;
}

}  // namespace

int main(int argc, char** argv) {
    // atol gives 0 for text that is not a number, so such input, like zero or a negative count,
    // falls back to 2000000.
    long ticks = argc > 1 ? std::atol(argv[1]) : 2000000;
    if (ticks <= 0) ticks = 2000000;
    Diagnostics problems;
    TextMastaBlocks blocks = TextMastaBlocks::fromFolder(TND_SOURCE_ASSET_DIR "/text", problems);
    Value record = unlockedRecord();
    Pro pro(blocks, record);
    GetPoint clocks(pro, record);
    double now = 1.7e12;
    // Sets the clocks to the time of the first tick, before any timing starts.
    clocks._set(now, 0);

    // Volatile, so the compiler must carry out each write and cannot drop a loop whose result is
    // otherwise unused.
    volatile double sink = 0;
    double cells[19] = {};
    auto start = std::chrono::steady_clock::now();
    for (long t = 0; t < ticks; ++t) {
        double sum = 0;
        for (int i = 1; i <= 18; ++i) sum += cells[i] * t;
        sink = sink + sum;
    }
    double baseline = nsPer(start, ticks);

    std::size_t allocsBefore = bench::allocationCount();
    start = std::chrono::steady_clock::now();
    // Simulated time advances by 1/24 s a tick, whatever the real speed: t = 24 is 1000 ms after
    // now.
    for (long t = 0; t < ticks; ++t) sink = sink + clocks._play_loop(now + t * (1000.0 / 24));
    double tick = nsPer(start, ticks);
    std::size_t allocs = bench::allocationCount() - allocsBefore;

    // The formatter loops run a tenth as often: 2000000 ticks give 200000 calls each.
    const long calls = ticks / 10;
    start = std::chrono::steady_clock::now();
    // std::to_string writes all the digits of such a value: 41 before the point and 6 after, 48
    // characters in all.
    for (long c = 0; c < calls; ++c) sink = sink + static_cast<double>(std::to_string(1.2345e40 + c).size());
    double toString = nsPer(start, calls);
    start = std::chrono::steady_clock::now();
    for (long c = 0; c < calls; ++c) sink = sink + static_cast<double>(pro.getMoneyString(1.2345e40 + c).size());
    double money = nsPer(start, calls);
    start = std::chrono::steady_clock::now();
    for (long c = 0; c < calls; ++c) sink = sink + static_cast<double>(KUtil::numberFormat(1.2345e40 + c)[1].size());
    double letters = nsPer(start, calls);

    // 41.7e6 is the frame in nanoseconds, so a tick of 417 ns prints as 0.0010 %.
    std::printf("production tick, 18 jewels: %.1f ns (bare loop %.1f ns, x%.1f), %.4f %% of a 41.7 ms frame\n", tick,
                baseline, tick / baseline, tick / 41.7e6 * 100);
    std::printf("heap allocations in %ld steady ticks: %zu\n", ticks, allocs);
    std::printf("getMoneyString: %.0f ns, numberFormat: %.0f ns (std::to_string %.0f ns: x%.1f, x%.1f)\n", money,
                letters, toString, money / toString, letters / toString);
    bench::figureLine("economy.tick", tick, "ns");
    bench::figureLine("economy.tick_allocs", double(allocs), "count");
    // A single heap allocation in the tick loop makes the exit code 1, so a calling script can
    // detect it; the timings never affect the code.
    return allocs == 0 ? 0 : 1;
}
