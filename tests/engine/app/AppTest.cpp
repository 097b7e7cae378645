#include "engine/app/App.h"

#include "engine/display/Bitmap.h"
#include "engine/display/PointerEvent.h"
#include "engine/display/Shape.h"
#include "engine/display/Stage.h"
#include "engine/display/TextField.h"
#include "engine/system/TimerQueue.h"
#include "engine/system/VirtualClock.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace tnd {
namespace {

namespace fs = std::filesystem;

class AppTest : public ::testing::Test {
protected:
    void start(AppConfig config = {}) {
        config.headless = true;
        app = std::make_unique<App>(config);
        std::string error;
        ASSERT_TRUE(app->init(error)) << error;
    }
    std::unique_ptr<App> app;
};

TEST_F(AppTest, HeadlessTicksAdvanceTheVirtualClockByOneTickEach) {
    start();
    const double wall = app->clock().nowMs();
    int enterFrames = 0;
    Subscription counting = app->stage().addEventListener(Event::ENTER_FRAME, [&](Event&) { ++enterFrames; });
    EXPECT_EQ(app->run(48), 0);
    EXPECT_EQ(app->stage().tickCount(), 48u);
    EXPECT_EQ(enterFrames, 48);
    EXPECT_NEAR(app->clock().monotonicMs(), 2000, 1e-6);
    EXPECT_NEAR(app->clock().nowMs() - wall, 2000, 1e-6);

    app->stage().setFrameRate(10);
    app->run(5);
    EXPECT_NEAR(app->clock().monotonicMs(), 2500, 1e-6);
}

TEST_F(AppTest, TimersKeepRunningWhileTicksAreStopped) {
    start();
    int fired = 0;
    Subscription timer = app->timers().add(100, 0, [&] { ++fired; });
    app->timers().start(timer.id());
    app->stage().setFrameRate(0);
    app->run(24);  // one second of steps
    EXPECT_EQ(app->stage().tickCount(), 0u);
    EXPECT_EQ(fired, 10);
    // A timer can bring the ticks back.
    Subscription restart = app->timers().add(1, 1, [&] { app->stage().setFrameRate(24); });
    app->timers().start(restart.id());
    app->run(24);
    EXPECT_GT(app->stage().tickCount(), 20u);
}

TEST_F(AppTest, ExitRequestEndsTheLoopWithItsCode) {
    start();
    Subscription exiting = app->stage().addEventListener(Event::ENTER_FRAME, [&](Event&) {
        if (app->stage().tickCount() == 3) app->requestExit(7);
    });
    EXPECT_EQ(app->run(), 7);
    EXPECT_EQ(app->stage().tickCount(), 3u);
}

TEST_F(AppTest, QuitRaisesExitingAndEnds) {
    start();
    std::vector<std::string> heard;
    std::vector<Subscription> listening;
    for (const char* type : {Event::ACTIVATE, Event::DEACTIVATE, Event::EXITING})
        listening.push_back(app->stage().addEventListener(type, [&heard, type](Event&) { heard.push_back(type); }));
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = SDL_WINDOWEVENT_MINIMIZED;
    SDL_PushEvent(&event);
    event.window.event = SDL_WINDOWEVENT_RESTORED;
    SDL_PushEvent(&event);
    event = SDL_Event{};
    event.type = SDL_QUIT;
    SDL_PushEvent(&event);
    EXPECT_EQ(app->run(100), 0);
    EXPECT_LT(app->stage().tickCount(), 100u);
    EXPECT_EQ(heard, (std::vector<std::string>{Event::DEACTIVATE, Event::ACTIVATE, Event::EXITING}));
}

TEST_F(AppTest, MouseAndFingersReachTheStageInStageUnits) {
    AppConfig config;
    config.visibleHeight = 1160;  // the stage box starts 100 pixels down
    start(config);
    std::vector<std::tuple<std::string, int, double, double>> seen;
    std::vector<Subscription> listening;
    for (const char* type : {PointerEvent::DOWN, PointerEvent::MOVE, PointerEvent::UP}) {
        listening.push_back(app->stage().addEventListener(type, [&seen](Event& e) {
            auto& p = static_cast<PointerEvent&>(e);
            seen.emplace_back(p.type(), p.pointerId(), p.stageX(), p.stageY());
        }));
    }
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 320;
    e.button.y = 100;
    SDL_PushEvent(&e);
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.which = SDL_TOUCH_MOUSEID;  // made up from a touch: dropped
    SDL_PushEvent(&e);
    e = SDL_Event{};
    e.type = SDL_FINGERDOWN;
    e.tfinger.fingerId = 55;
    e.tfinger.x = 0.5f;
    e.tfinger.y = 0.5f;
    SDL_PushEvent(&e);
    e.tfinger.fingerId = 56;
    SDL_PushEvent(&e);
    e.type = SDL_FINGERUP;
    e.tfinger.fingerId = 55;
    SDL_PushEvent(&e);
    app->run(1);
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0], std::make_tuple(std::string(PointerEvent::DOWN), 0, 320.0, 0.0));
    EXPECT_EQ(seen[1], std::make_tuple(std::string(PointerEvent::DOWN), 1, 320.0, 480.0));
    EXPECT_EQ(seen[2], std::make_tuple(std::string(PointerEvent::DOWN), 2, 320.0, 480.0));
    EXPECT_EQ(seen[3], std::make_tuple(std::string(PointerEvent::UP), 1, 320.0, 480.0));
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A scene with what every frame has: a rotated picture, text, a shape.
std::string headlessScreenshot(const fs::path& file) {
    AppConfig config;
    config.headless = true;
    config.visibleHeight = 1160;
    App app(config);
    std::string error;
    if (!app.init(error)) return "init: " + error;
    auto data = std::make_shared<BitmapData>(64, 64, 0xFF40C060);
    auto picture = std::make_shared<Bitmap>(data);
    picture->setX(300);
    picture->setY(300);
    app.stage().addChild(picture);
    auto sky = std::make_shared<Shape>();
    sky->fillRoundRect(20, -80, 600, 200, 24, 0x3B2F7A, 0.8);
    app.stage().addChild(sky);
    auto label = std::make_shared<TextField>();
    label->setBoxSize(400, 60);
    label->setHtmlText("점수 <font color='#FFB23F'>1234</font>");
    TextFormat format;
    format.size = 32;
    format.color = 0xFFFFFF;
    label->setFormat(format);
    app.stage().addChild(label);
    Subscription turning =
        app.stage().addEventListener(Event::ENTER_FRAME, [&](Event&) { picture->setRotation(picture->rotation() + 7); });
    app.run(10);
    if (!app.saveScreenshot(file.string(), error)) return "shot: " + error;
    return readFile(file);
}

TEST(AppScreenshot, TwoHeadlessRunsGiveTheSamePngBytes) {
    const fs::path dir = fs::temp_directory_path() / ("tnd_shot_" + std::to_string(SDL_GetPerformanceCounter()));
    fs::create_directories(dir);
    const std::string first = headlessScreenshot(dir / "a.png");
    const std::string second = headlessScreenshot(dir / "b.png");
    fs::remove_all(dir);
    ASSERT_GT(first.size(), 1000u) << first;
    EXPECT_EQ(first.substr(1, 3), "PNG");
    EXPECT_TRUE(first == second);
}

}  // namespace
}  // namespace tnd

namespace tnd {
namespace {

// The windowed loop runs on the system clock, so these runs are kept to a
// few ticks of real time.
class WindowedAppTest : public ::testing::Test {
protected:
    void SetUp() override {
        AppConfig config;
        config.windowWidth = 320;
        config.windowHeight = 480;
        app = std::make_unique<App>(config);
        std::string error;
        ASSERT_TRUE(app->init(error)) << error;
    }
    std::unique_ptr<App> app;
};

TEST_F(WindowedAppTest, TicksAtTheStageRateOnTheSystemClock) {
    app->stage().setFrameRate(100);
    const double start = app->clock().monotonicMs();
    app->run(5);
    EXPECT_EQ(app->stage().tickCount(), 5u);
    EXPECT_GE(app->clock().monotonicMs() - start, 35);  // the first tick comes at once
    EXPECT_DOUBLE_EQ(app->video().fit().scale(), 0.5);
}

TEST_F(WindowedAppTest, AtRateZeroTimersStillRunAndCanEndTheLoop) {
    app->stage().setFrameRate(0);
    int hooks = 0;
    app->addLoopHook([&] { ++hooks; });
    Subscription timer = app->timers().add(30, 1, [&] { app->requestExit(3); });
    app->timers().start(timer.id());
    EXPECT_EQ(app->run(), 3);
    EXPECT_EQ(app->stage().tickCount(), 0u);
    EXPECT_GT(hooks, 0);
}

// The number of loop turns in 200 ms at rate 0, with or without a hook
// that asks to run every 20 ms.
int turnsInSuspendedRun(App& app, bool hookHint) {
    app.stage().setFrameRate(0);
    int turns = 0;
    App::WaitHint hint;
    if (hookHint) hint = [] { return std::optional<double>(20); };
    app.addLoopHook([&] { ++turns; }, hint);
    Subscription timer = app.timers().add(200, 1, [&] { app.requestExit(0); });
    app.timers().start(timer.id());
    const double start = app.clock().monotonicMs();
    app.run();
    EXPECT_GE(app.clock().monotonicMs() - start, 200);
    return turns;
}

TEST_F(WindowedAppTest, AtRateZeroTheLoopSleepsUntilTheNextTimer) {
    // Waking every 10 ms would take 20 turns; the start's window events a few.
    EXPECT_LT(turnsInSuspendedRun(*app, false), 8);
}

TEST_F(WindowedAppTest, AtRateZeroTheLoopWakesWhenAHookAsks) {
    const int turns = turnsInSuspendedRun(*app, true);
    EXPECT_GE(turns, 8);
    EXPECT_LE(turns, 16);
}

TEST_F(WindowedAppTest, AFrameIsShownOnlyAfterATickThatChangedTheDrawing) {
    auto box = std::make_shared<Shape>();
    box->fillRect(0, 0, 10, 10, 0xFF0000);
    app->stage().addChild(box);
    app->stage().setFrameRate(200);
    app->run(3);
    const int64_t first = app->framesShown();
    EXPECT_GE(first, 1);
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    for (int x = 0; x < 5; ++x) {
        motion.motion.x = x * 10;
        SDL_PushEvent(&motion);
    }
    app->run(8);
    EXPECT_EQ(app->framesShown(), first) << "nothing changed, the mouse only moved";
    Subscription mover = app->stage().addEventListener(Event::ENTER_FRAME, [&](Event&) { box->setX(box->x() + 1); });
    app->run(12);
    EXPECT_EQ(app->framesShown(), first + 4);
}

}  // namespace
}  // namespace tnd
