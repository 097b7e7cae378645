#include "shell/DebugMonitor.h"

#include <cstdio>

#include <unistd.h>

#include "engine/display/Event.h"
#include "engine/display/Shape.h"
#include "engine/display/Stage.h"
#include "engine/display/TextField.h"
#include "engine/system/Clock.h"

namespace tnd {

namespace {

// Resident memory in MiB from /proc, or -1 where it cannot be read.
double residentMiB() {
    FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return -1;
    long pages = 0, resident = 0;
    const int read = std::fscanf(f, "%ld %ld", &pages, &resident);
    std::fclose(f);
    if (read != 2) return -1;
    return resident * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

}  // namespace

DebugMonitor::DebugMonitor(Stage& stage, const Clock& clock) : stage_(stage), clock_(clock) {
    setName("statsmc");
    setMouseEnabled(false);
    setMouseChildren(false);
    auto box = std::make_shared<Shape>();
    box->fillRect(0, 0, 150, 44, 0x000000, 0.6);
    addChild(box);
    label_ = std::make_shared<TextField>();
    TextFormat format = label_->format();
    format.size = 16;
    format.color = 0x33FF66;
    label_->setFormat(format);
    label_->setBoxSize(146, 40);
    label_->setMultiline(true);
    label_->setX(4);
    label_->setY(2);
    addChild(label_);
    windowStart_ = clock_.monotonicMs();
    token_ = stage_.addEventListener(Event::ENTER_FRAME, [this](Event&) { onTick(); });
}

DebugMonitor::~DebugMonitor() = default;

void DebugMonitor::onTick() {
    ticks_ += 1;
    const double now = clock_.monotonicMs();
    if (now - windowStart_ < 1000) return;
    char text[64];
    std::snprintf(text, sizeof text, "FPS %.1f\rMEM %.1f MB", ticks_ * 1000.0 / (now - windowStart_), residentMiB());
    label_->setText(text);
    ticks_ = 0;
    windowStart_ = now;
}

}  // namespace tnd
