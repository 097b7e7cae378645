#pragma once

#include "engine/app/PointerRouter.h"
#include "engine/render/VideoOutput.h"
#include "engine/system/Lifecycle.h"
#include "engine/system/LifecycleSdlBridge.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tnd {

class Clock;
class Stage;
class TimerQueue;
class VirtualClock;

struct AppConfig {
    bool headless = false;
    // The visible area in stage units (from the device's screen).
    int visibleWidth = 640;
    int visibleHeight = 960;
    // 0: the default window for the visible area (see VideoOutput).
    int windowWidth = 0;
    int windowHeight = 0;
    RendererChoice renderer = RendererChoice::Auto;
    std::string fontPath;
    double frameRate = 24;
    // Headless runs draw only when asked (screenshots); true draws every tick.
    bool drawEveryHeadlessTick = false;
};

// The application's frame: starts SDL (headless: the offscreen and dummy
// drivers, set by itself), opens the window and renderer, owns the stage,
// the clock (a virtual one when headless), the timers and the lifecycle
// notifier, and runs the main loop:
// - ticks come at the stage's frame rate (settable while running; 0 stops
//   ticks while timers, events and loop hooks keep running);
// - windowed, on the system clock, drawing and presenting only when the
//   display tree changed (DrawChanges) or the window was exposed or resized:
//   after a tick while ticks run, at once while they are stopped, and not
//   while the window is hidden. Between turns it sleeps in the event wait
//   until the next tick, timer or loop hook's wish (LoopWait), so a
//   suspended game (rate 0) sleeps until something happens;
// - headless, in steps of virtual time: each step advances the clock by
//   exactly one tick (1000 / fps ms; 1000 / 24 ms while the rate is 0), fires
//   the timers that came due, and ticks the stage if the rate is above 0.
// SDL input becomes stage pointer calls, window and background events become
// lifecycle notifications (also dispatched on the stage as ACTIVATE,
// DEACTIVATE, EXITING), and quit ends the loop after the exiting notification.
//
// Use: App app(config); app.init(error); app.stage().addChild(root);
// app.run(ticks); app.saveScreenshot(file, error).
class App {
public:
    using LoopHook = std::function<void()>;
    // How long the loop may sleep before its hook is due again, in ms;
    // nothing: until the next event, tick or timer.
    using WaitHint = std::function<std::optional<double>()>;

    explicit App(AppConfig config = {});
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // False with a reason when SDL, the window or the renderer fail.
    bool init(std::string& error);

    Stage& stage() { return *stage_; }
    const std::shared_ptr<Stage>& stagePtr() const { return stage_; }
    Clock& clock() { return *clock_; }
    // The virtual clock of a headless run (null in a window), for tests.
    VirtualClock* virtualClock() { return virtualClock_; }
    TimerQueue& timers() { return *timers_; }
    Lifecycle& lifecycle() { return lifecycle_; }
    VideoOutput& video() { return video_; }
    bool headless() const { return config_.headless; }

    // Runs every main-loop iteration, after the timers (network polling,
    // the sound queue); `hint` bounds the windowed loop's sleep for it.
    // Hooks cannot be removed; add them once at start.
    void addLoopHook(LoopHook hook, WaitHint hint = {});

    // Runs until requestExit or quit; with maxSteps, at most that many ticks
    // (windowed) or steps (headless). Returns the exit code.
    int run(std::optional<int64_t> maxSteps = std::nullopt);
    // Ends the loop after the current iteration with this exit code.
    void requestExit(int code);
    bool exitRequested() const { return exitRequested_; }

    // One headless step (see above), without the event pump.
    void step();
    // Draws the stage as it is now and saves it as PNG.
    bool saveScreenshot(const std::string& path, std::string& error);

    int64_t ticksRun() const { return ticksRun_; }
    // Frames drawn and presented by the windowed loop.
    int64_t framesShown() const { return framesShown_; }

private:
    void pumpEvents(int waitMs);
    void handleEvent(const SDL_Event& event);
    void forward(const char* type);
    void runLoopHooks();
    int waitMs(double now, std::optional<double> nextTick) const;
    void runWindowed(std::optional<int64_t> maxTicks);
    void runHeadless(std::optional<int64_t> maxSteps);
    void drawIfChanged();

    AppConfig config_;
    std::shared_ptr<Stage> stage_;
    std::unique_ptr<Clock> clock_;
    VirtualClock* virtualClock_ = nullptr;
    std::unique_ptr<TimerQueue> timers_;
    Lifecycle lifecycle_;
    LifecycleSdlBridge lifecycleBridge_{lifecycle_};
    Subscription forwarding_[3];  // lifecycle notifications, also sent to the stage
    PointerRouter pointers_;
    VideoOutput video_;
    std::vector<LoopHook> hooks_;
    std::vector<WaitHint> waitHints_;
    bool sdlStarted_ = false;
    bool exitRequested_ = false;
    bool redraw_ = true;  // the window was exposed or resized (and at first)
    int exitCode_ = 0;
    int64_t ticksRun_ = 0;
    int64_t framesShown_ = 0;
    uint64_t shownChanges_ = 0;  // DrawChanges::count() at the last frame shown
    double stepRate_ = 0;
    double stepBaseMs_ = 0;
    int64_t stepCount_ = 0;
};

}  // namespace tnd
