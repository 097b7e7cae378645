#include "engine/app/App.h"

#include "engine/app/LoopWait.h"
#include "engine/data/Log.h"
#include "engine/display/DrawChanges.h"
#include "engine/display/Event.h"
#include "engine/display/Stage.h"
#include "engine/system/SystemClock.h"
#include "engine/system/TimerQueue.h"
#include "engine/system/VirtualClock.h"

#include <SDL.h>

#include <cassert>

namespace tnd {

namespace {

constexpr double kIdleRate = 24;   // headless steps per second while ticks are stopped
constexpr double kMaxLagMs = 250;  // further behind than this, ticks skip ahead

}  // namespace

App::App(AppConfig config)
    : config_(config),
      stage_(std::make_shared<Stage>()) {
    // First, so that the stage hears of a change before the game's own listeners.
    forwarding_[0] = lifecycle_.add(LifecycleEvent::Activate, [this] { forward(Event::ACTIVATE); }, ListenerOrder::First);
    forwarding_[1] = lifecycle_.add(LifecycleEvent::Deactivate, [this] { forward(Event::DEACTIVATE); }, ListenerOrder::First);
    forwarding_[2] = lifecycle_.add(LifecycleEvent::Exiting, [this] { forward(Event::EXITING); }, ListenerOrder::First);
    if (config_.headless) {
        auto clock = std::make_unique<VirtualClock>();
        virtualClock_ = clock.get();
        clock_ = std::move(clock);
    } else {
        clock_ = std::make_unique<SystemClock>();
    }
    timers_ = std::make_unique<TimerQueue>(*clock_);
    stage_->setFrameRate(config_.frameRate);
    // The visible area is centred on the 640 x 960 stage box.
    const double w = config_.visibleWidth, h = config_.visibleHeight;
    stage_->setVisibleArea({-(w - stage_->stageWidth()) / 2, -(h - stage_->stageHeight()) / 2, w, h});
}

App::~App() {
    video_.close();
    if (sdlStarted_) SDL_QuitSubSystem(SDL_INIT_EVENTS | SDL_INIT_TIMER);
}

bool App::init(std::string& error) {
    if (config_.headless) VideoOutput::useHeadlessDrivers();
    // Touches arrive as finger events; SDL's copies as mouse events would double them.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        error = std::string("cannot start SDL: ") + SDL_GetError();
        return false;
    }
    sdlStarted_ = true;
    VideoConfig video;
    video.headless = config_.headless;
    video.visibleWidth = config_.visibleWidth;
    video.visibleHeight = config_.visibleHeight;
    video.windowWidth = config_.windowWidth;
    video.windowHeight = config_.windowHeight;
    video.renderer = config_.renderer;
    video.fontPath = config_.fontPath;
    if (!video_.open(video, error)) return false;
    const std::string gl = video_.glRenderer().empty() ? "" : " (OpenGL on " + video_.glRenderer() + ")";
    logVerbose("drawing with SDL's " + video_.rendererName() + " renderer" + gl);
    return true;
}

void App::addLoopHook(LoopHook hook, WaitHint hint) {
    hooks_.push_back(std::move(hook));
    if (hint) waitHints_.push_back(std::move(hint));
}

void App::runLoopHooks() {
    for (size_t i = 0; i < hooks_.size(); ++i) hooks_[i]();
}

void App::requestExit(int code) {
    exitRequested_ = true;
    exitCode_ = code;
}

void App::forward(const char* type) {
    Event event(type);
    stage_->dispatchEvent(event);
}

void App::handleEvent(const SDL_Event& event) {
    if (event.type == SDL_WINDOWEVENT) {
        const Uint8 kind = event.window.event;
        if (kind == SDL_WINDOWEVENT_SIZE_CHANGED || kind == SDL_WINDOWEVENT_RESIZED) video_.refreshSize();
        if (kind == SDL_WINDOWEVENT_SIZE_CHANGED || kind == SDL_WINDOWEVENT_EXPOSED) redraw_ = true;
    }
    // What a pointer changes on screen is counted by the tree itself.
    if (pointers_.handle(event, *stage_, video_)) return;
    lifecycleBridge_.handle(event);
    if (event.type == SDL_QUIT) requestExit(exitRequested_ ? exitCode_ : 0);
}

void App::pumpEvents(int waitMs) {
    SDL_Event event;
    if (waitMs == LoopWait::kUntilEvent && SDL_WaitEvent(&event)) handleEvent(event);
    if (waitMs > 0 && SDL_WaitEventTimeout(&event, waitMs)) handleEvent(event);
    while (SDL_PollEvent(&event)) handleEvent(event);
}

int App::waitMs(double now, std::optional<double> nextTick) const {
    std::optional<double> hookLimit;
    for (const WaitHint& hint : waitHints_) {
        std::optional<double> limit = hint();
        if (limit && (!hookLimit || *limit < *hookLimit)) hookLimit = limit;
    }
    return LoopWait::compute(now, nextTick, timers_->nextDueMs(), hookLimit);
}

void App::drawIfChanged() {
    const uint64_t changes = DrawChanges::count();
    if (!redraw_ && changes == shownChanges_) return;
    // Nothing to see: the change waits for the window to show again.
    if (!video_.showing()) return;
    video_.draw(*stage_);
    video_.present();
    shownChanges_ = changes;
    redraw_ = false;
    ++framesShown_;
}

void App::step() {
    assert(virtualClock_ && "App::step is for headless runs");
    const double fps = stage_->frameRate();
    // Times are counted from the last rate change as steps * 1000 / rate, so
    // that 24 steps at 24 fps are exactly 1000 ms (adding 1000 / 24 up drifts).
    const double rate = fps > 0 ? fps : kIdleRate;
    if (rate != stepRate_) {
        stepRate_ = rate;
        stepBaseMs_ = virtualClock_->monotonicMs();
        stepCount_ = 0;
    }
    ++stepCount_;
    virtualClock_->advance(stepBaseMs_ + double(stepCount_) * 1000.0 / rate - virtualClock_->monotonicMs());
    timers_->update();
    runLoopHooks();
    if (fps <= 0 || exitRequested_) return;
    stage_->tick();
    ++ticksRun_;
    if (config_.drawEveryHeadlessTick) video_.draw(*stage_);
}

void App::runHeadless(std::optional<int64_t> maxSteps) {
    for (int64_t done = 0; !exitRequested_ && (!maxSteps || done < *maxSteps); ++done) {
        pumpEvents(0);
        if (exitRequested_) break;
        step();
    }
}

void App::runWindowed(std::optional<int64_t> maxTicks) {
    double nextTick = clock_->monotonicMs();
    drawIfChanged();
    while (!exitRequested_ && (!maxTicks || ticksRun_ < *maxTicks)) {
        const bool ticking = stage_->frameRate() > 0;
        pumpEvents(waitMs(clock_->monotonicMs(), ticking ? std::optional<double>(nextTick) : std::nullopt));
        timers_->update();
        runLoopHooks();
        if (exitRequested_) break;
        // Events and timers may have changed the rate.
        const double fps = stage_->frameRate();
        const double now = clock_->monotonicMs();
        if (fps <= 0) {
            // When ticks start again, the first comes at once.
            nextTick = now;
            drawIfChanged();
            continue;
        }
        if (now < nextTick) continue;
        stage_->tick();
        ++ticksRun_;
        nextTick += 1000.0 / fps;
        if (now - nextTick > kMaxLagMs) nextTick = now;
        drawIfChanged();
    }
    logVerbose(std::to_string(ticksRun_) + " ticks, " + std::to_string(framesShown_) + " frames shown");
}

int App::run(std::optional<int64_t> maxSteps) {
    if (!video_.isOpen()) return 1;
    if (config_.headless) runHeadless(maxSteps);
    else runWindowed(maxSteps);
    return exitCode_;
}

bool App::saveScreenshot(const std::string& path, std::string& error) {
    video_.draw(*stage_);
    return video_.saveScreenshot(path, error);
}

}  // namespace tnd
