// Builds a tree shaped like the game scene (18 panels of clips with tweening
// layers, pictures and texts; bubbles; a header) and measures, in the same
// run: a bare walk over every node (the baseline), a stage tick (every clip
// advanced, frame scripts run, enterFrame sent), a hit search and a routed
// pointer move. Counts heap allocations during steady ticks, which should be 0.
// Usage: bench_display [ticks]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>

#include "engine/display/Bitmap.h"
#include "engine/display/MovieClip.h"
#include "engine/display/Shape.h"
#include "engine/display/Stage.h"
#include "engine/display/TextField.h"

#include "common/AllocationCounter.h"
#include "common/FigureLine.h"

using namespace tnd;


namespace {

std::shared_ptr<Timeline> panelTimeline() {
    auto t = std::make_shared<Timeline>(24);
    for (const char* part : {"icon", "glow", "bar", "badge"}) {
        int layer = t->addLayer(part);
        Keyframe a;
        a.frame = 1;
        a.x = 0;
        a.alpha = 1;
        a.easing = Easing::EaseInOut;
        Keyframe b;
        b.frame = 12;
        b.x = 20;
        b.alpha = 0.5;
        b.easing = Easing::Linear;
        Keyframe c;
        c.frame = 24;
        c.x = 0;
        c.alpha = 1;
        t->addKeyframe(layer, a);
        t->addKeyframe(layer, b);
        t->addKeyframe(layer, c);
    }
    t->addLabel("loop", 1);
    return t;
}

std::shared_ptr<MovieClip> panel(const std::shared_ptr<Timeline>& timeline, const std::shared_ptr<BitmapData>& picture,
                                 int& scriptRuns) {
    auto p = std::make_shared<MovieClip>();
    for (const char* part : {"icon", "glow", "bar", "badge"}) {
        auto clip = std::make_shared<MovieClip>();
        clip->setName(part);
        clip->addChild(std::make_shared<Bitmap>(picture));
        p->addChild(clip);
    }
    for (int i = 0; i < 3; ++i) {
        auto text = std::make_shared<TextField>();
        text->setText("1,234A");
        text->setY(40 + i * 12);
        p->addChild(text);
    }
    p->setTimeline(timeline);
    p->addFrameScript(24, [&scriptRuns] { ++scriptRuns; });
    return p;
}

int walk(const DisplayObject& node) {
    int n = 1;
    if (node.kind() != DisplayObject::Kind::Container) return n;
    for (const auto& c : static_cast<const DisplayObjectContainer&>(node).children()) n += walk(*c);
    return n;
}

template <typename F>
double microsPer(int rounds, F f) {
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < rounds; ++i) f(i);
    std::chrono::duration<double, std::micro> d = std::chrono::steady_clock::now() - start;
    return d.count() / rounds;
}

}  // namespace

int main(int argc, char** argv) {
    int ticks = argc > 1 ? std::atoi(argv[1]) : 20000;
    if (ticks <= 0) ticks = 20000;
    Stage stage;
    auto timeline = panelTimeline();
    auto picture = std::make_shared<BitmapData>(64, 64, 0xff808080);
    int scriptRuns = 0;
    auto list = std::make_shared<Sprite>();
    stage.addChild(list);
    for (int i = 0; i < 18; ++i) {
        auto p = panel(timeline, picture, scriptRuns);
        p->setY(200 + i * 120);
        list->addChild(p);
    }
    for (int i = 0; i < 6; ++i) {
        auto bubble = panel(timeline, picture, scriptRuns);
        bubble->setX(100 * i);
        stage.addChild(bubble);
    }
    auto header = std::make_shared<Shape>();
    header->fillRect(0, 0, 640, 120, 0x202020);
    stage.addChild(header);
    int listeners = 0;
    Subscription counting = stage.addEventListener(Event::ENTER_FRAME, [&listeners](Event&) { ++listeners; });

    int nodes = walk(stage);
    stage.tick();  // first entries; vectors reach their size
    stage.tick();

    volatile int sink = 0;
    double walkUs = microsPer(ticks, [&](int) { sink = sink + walk(stage); });
    long before = bench::allocationCount();
    double tickUs = microsPer(ticks, [&](int) { stage.tick(); });
    long tickAllocations = bench::allocationCount() - before;
    double hitUs = microsPer(ticks, [&](int i) { sink = sink + (stage.hitTarget(i % 640, (i * 7) % 960) != nullptr); });
    double moveUs = microsPer(ticks, [&](int i) { stage.pointerMove(0, i % 640, (i * 7) % 960); });

    std::printf("tree: %d nodes, %d clips ticking\n", nodes, 24 * 5);
    std::printf("bare walk (baseline): %8.2f us\n", walkUs);
    std::printf("stage tick:           %8.2f us  (%.1f x walk, %.4f %% of a 41.7 ms tick)\n", tickUs, tickUs / walkUs,
                tickUs / 417.0);
    std::printf("allocations in %d steady ticks: %ld\n", ticks, tickAllocations);
    std::printf("hit search:           %8.2f us  (%.1f x walk)\n", hitUs, hitUs / walkUs);
    std::printf("routed pointer move:  %8.2f us  (%.1f x walk)\n", moveUs, moveUs / walkUs);
    bench::figureLine("display.tick", tickUs, "us");
    bench::figureLine("display.tick_allocs", double(tickAllocations), "count");
    std::printf("(frame scripts run: %d, enterFrame listeners run: %d)\n", scriptRuns, listeners);
    return 0;
}
