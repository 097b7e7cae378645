// Whole-game benchmark: the real game, headless on the virtual clock, with
// fresh temporary data folders and a tiny app server on 127.0.0.1.
// - start-up, on each renderer: from spawning a fresh process to its first
//   drawn title frame, on a fresh folder (a first start) and again on the
//   same folder, against a fresh process that opens a bare window and
//   renderer and draws an empty stage;
// - a full frame (one step with its tick, the whole tree drawn and read
//   back) on the title and game scenes, on each renderer, against the
//   41.7 ms budget of 24 ticks per second;
// - the home screen in full: all 18 jewels unlocked at level 100 (panels
//   alive, the tree at its last stage) with the planet tapped every 6 ticks
//   so that the tap texts run;
// - the same with a planet bought, so that bubbles come: six bubbles in
//   flight, gold time running and eight lines in the effect log;
// - simulation speed with drawing off (only the last frame drawn).
// Usage: bench_game [start-up runs] [game frames per game] [simulated ticks]
// (bench_game --startup-child RENDERER MODE FOLDER PORT is one start-up, run
// by the benchmark itself.)
#include "engine/app/App.h"
#include "engine/display/Stage.h"
#include "engine/render/Renderer.h"
#include "engine/render/VideoOutput.h"
#include "core/Record.h"
#include "core/RecordKeys.h"
#include "home/GameScene.h"
#include "home/Header.h"
#include "home/LogList.h"
#include "launcher/GameSession.h"
#include "save/MyFileObject.h"
#include "shell/Main.h"
#include "shell/SceneController.h"

#include <SDL.h>
#include <httplib.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <new>
#include <thread>
#include <vector>

#include "common/AllocationCounter.h"
#include "common/FigureLine.h"
#include "common/TempFolder.h"

using namespace tnd;
using Steady = std::chrono::steady_clock;
using tnd::bench::TempFolder;

namespace {

constexpr double kBudgetMs = 1000.0 / 24;
constexpr int kStepLimit = 1000;  // steps allowed to reach a scene
constexpr int kWarmFrames = 10;   // game frames before allocations are counted
constexpr int kFrameRuns = 3;     // games played per renderer for the frame figures

double since(Steady::time_point start) {
    return std::chrono::duration<double, std::milli>(Steady::now() - start).count();
}

struct Stats {
    double median = 0;
    double p99 = 0;
    double max = 0;
};

Stats stats(std::vector<double> values) {
    if (values.empty()) return {};
    std::sort(values.begin(), values.end());
    const size_t p99 = std::min(values.size() - 1, size_t(double(values.size()) * 0.99));
    return {values[values.size() / 2], values[p99], values.back()};
}

// Stands in for the app server on 127.0.0.1: every GET gets "ok", so the
// install ping succeeds on the first start and is not sent on the second.
class LocalAppServer {
public:
    LocalAppServer() {
        server_.Get(".*", [](const httplib::Request&, httplib::Response& res) { res.set_content("ok", "text/plain"); });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        for (int i = 0; i < 500 && !server_.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ~LocalAppServer() {
        server_.stop();
        thread_.join();
    }
    int port() const { return port_; }

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
};

// Reads one pixel back so that the frame is really drawn before the clock
// stops (Mesa queues its work), then shows it.
void finishFrame(VideoOutput& video) {
    uint32_t pixel = 0;
    SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(video.sdlRenderer(), &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
    video.present();
}

void drawFrame(App& app) {
    app.video().draw(app.stage());
    finishFrame(app.video());
}

std::string currentScene(GameSession& session) {
    return session.main().sceneController->getStartClass();
}

// Steps without drawing until the scene has started; false if it never does.
bool stepUntil(GameSession& session, const std::string& sceneClass) {
    for (int i = 0; i < kStepLimit; ++i) {
        if (currentScene(session) == sceneClass) return true;
        session.app().step();
    }
    return false;
}

// One full frame: a step with its tick, then the whole tree drawn; the
// step's own share in `tickMs`.
double frame(GameSession& session, double& tickMs) {
    const auto start = Steady::now();
    session.app().step();
    tickMs = since(start);
    drawFrame(session.app());
    return since(start);
}

class GameBench {
public:
    explicit GameBench(int port) : settings_(settingsFolder_.path() + "/settings.yaml") {
        // Every host the game may call is the local server.
        std::ofstream file(settings_);
        for (const char* key : {"domain", "push_domain", "privacy_host"})
            file << key << ": \"127.0.0.1:" << port << "\"\n";
    }

    std::unique_ptr<GameSession> session(const std::string& dataDir,
                                         RendererChoice renderer = RendererChoice::Auto) {
        LaunchOptions options;
        options.headless = true;
        options.renderer = renderer;
        options.dataDir = dataDir;
        options.settingsFile = settings_;
        options.seed = 1;
        auto session = std::make_unique<GameSession>(options);
        if (!session->start()) return nullptr;
        return session;
    }

    // The session built, stepped until the title has started and its first
    // frame drawn; the steady clock at each point (ns), or false on failure.
    bool startup(const std::string& dataDir, RendererChoice renderer, int64_t stamps[3]) {
        std::unique_ptr<GameSession> game = session(dataDir, renderer);
        if (!game) return false;
        stamps[0] = now();
        if (!stepUntil(*game, "TitleScene")) return false;
        stamps[1] = now();
        drawFrame(game->app());
        stamps[2] = now();
        return true;
    }

    // The baseline: a bare window and renderer drawing an empty stage.
    static bool bareApp(RendererChoice renderer) {
        AppConfig config;
        config.headless = true;
        config.renderer = renderer;
        App app(config);
        std::string error;
        if (!app.init(error)) return false;
        drawFrame(app);
        return true;
    }

    static int64_t now() { return Steady::now().time_since_epoch().count(); }

    struct Frames {
        std::string renderer;
        std::vector<double> title, game, full, bubbles;
        std::vector<double> gameTicks, fullTicks, bubblesTicks;  // the step's share of each frame
        int titleQuads = 0, gameQuads = 0, fullQuads = 0, bubblesQuads = 0;
        size_t gameAllocations = 0, fullAllocations = 0, bubblesAllocations = 0;
        int countedFrames = 0, fullCounted = 0, bubblesCounted = 0, bubblesUploads = 0;
    };

    // Full frames on the title scene (its whole animation) and then on the
    // game scene, `runs` first starts on the given renderer.
    bool frames(RendererChoice choice, int runs, int gameFrames, Frames& out, std::string& error) {
        for (int run = 0; run < runs; ++run) {
            TempFolder folder;
            std::unique_ptr<GameSession> game = session(folder.path(), choice);
            if (!game) {
                error = "the game did not start";
                return false;
            }
            VideoOutput& video = game->app().video();
            out.renderer = video.rendererName();
            if (!stepUntil(*game, "TitleScene")) {
                error = "the title scene did not start";
                return false;
            }
            double tickMs = 0;
            for (int i = 0; i < kStepLimit && currentScene(*game) == "TitleScene"; ++i)
                out.title.push_back(frame(*game, tickMs));
            out.titleQuads = quads(video);
            if (!stepUntil(*game, "GameScene")) {
                error = "the game scene did not start";
                return false;
            }
            measure(*game, gameFrames, out.game, out.gameTicks, out.gameAllocations, out.countedFrames, [](int) {});
            out.gameQuads = quads(video);
            if (!fullHome(folder.path(), choice, game, gameFrames, out, error)) return false;
            if (!bubblesHome(folder.path(), choice, game, gameFrames, out, error)) return false;
        }
        return true;
    }

    // `count` full frames, each after `before(i)`; allocations counted after the warm-up.
    static void measure(GameSession& game, int count, std::vector<double>& times, std::vector<double>& ticks,
                        size_t& allocations, int& counted, const std::function<void(int)>& before) {
        for (int i = 0; i < count; ++i) {
            before(i);
            const size_t start = bench::allocationCount();
            double tickMs = 0;
            const double ms = frame(game, tickMs);
            const size_t made = bench::allocationCount() - start;
            times.push_back(ms);
            ticks.push_back(tickMs);
            if (i < kWarmFrames) continue;
            allocations += made;
            ++counted;
        }
    }

    // The same folder with every jewel unlocked at level 100, played again.
    bool fullHome(const std::string& dataDir, RendererChoice choice, std::unique_ptr<GameSession>& game,
                  int gameFrames, Frames& out, std::string& error) {
        Record record = game->main().saveData();
        for (size_t jewel = 1; jewel <= 18; ++jewel) {
            record.list(rec::kaihouFlg)[jewel] = 1;
            record.list(rec::lv)[jewel] = 100;
        }
        record.set(rec::tutorial_flg, 1);
        game->main().so->flush();
        game.reset();
        game = session(dataDir, choice);
        if (!game || !stepUntil(*game, "GameScene")) {
            error = "the full home screen did not start";
            return false;
        }
        Stage& stage = game->app().stage();
        measure(*game, gameFrames, out.full, out.fullTicks, out.fullAllocations, out.fullCounted, [&stage](int i) {
            if (i % 6 == 0) stage.pointerDown(0, 320, 400);
            if (i % 6 == 1) stage.pointerUp(0, 320, 400);
        });
        out.fullQuads = quads(game->app().video());
        return true;
    }

    // The full home screen again with planet 1 bought (no tutorial, so bubbles
    // come), gold and auto time saved in full, all six bubbles sent out and
    // six item lines under the auto and gold lines of the effect log.
    bool bubblesHome(const std::string& dataDir, RendererChoice choice, std::unique_ptr<GameSession>& game,
                     int gameFrames, Frames& out, std::string& error) {
        Record record = game->main().saveData();
        record.list(rec::wakusei_kaihou)[1] = 2;
        record.set(rec::gold_time, 720);
        record.set(rec::auto_time, 1e9);
        game->main().so->flush();
        game.reset();
        game = session(dataDir, choice);
        if (!game || !stepUntil(*game, "GameScene")) {
            error = "the bubbles' home screen did not start";
            return false;
        }
        auto* scene = dynamic_cast<GameScene*>(game->main().sceneController->getStartScene());
        if (!scene) {
            error = "no game scene";
            return false;
        }
        for (int i = 0; i < 6; ++i) scene->baburu_shutugen();
        for (int32_t no = 1; no <= 6; ++no) scene->_header->log_list->create_log(no, 1);
        // Textures made or updated (texts re-rasterised) in the steady frames,
        // read before each frame from the one before.
        const FrameStats& stats = game->app().video().renderer().stats();
        measure(*game, gameFrames, out.bubbles, out.bubblesTicks, out.bubblesAllocations, out.bubblesCounted, [&](int i) {
            if (i > kWarmFrames) out.bubblesUploads += stats.uploads;
        });
        out.bubblesQuads = quads(game->app().video());
        return true;
    }

    // Wall ms for `ticks` headless steps on the game scene, only the last frame drawn.
    double simulate(int64_t ticks) {
        TempFolder folder;
        std::unique_ptr<GameSession> game = session(folder.path());
        if (!game || !stepUntil(*game, "GameScene")) return -1;
        const auto start = Steady::now();
        game->runTicks(ticks);
        drawFrame(game->app());
        return since(start);
    }

private:
    static int quads(VideoOutput& video) {
        const FrameStats& s = video.renderer().stats();
        return s.copyQuads + s.geometryQuads;
    }

    TempFolder settingsFolder_;
    std::string settings_;
};

// One start-up in a fresh process, as a player's start is: this program run
// again in child mode, timed from just before it is spawned to the moment
// its first title frame is drawn, so that loading the program and its
// libraries, starting SDL and the renderer, and the first use of every cache
// are all counted. Phases in ms; total is -1 on failure.
struct Startup {
    double toMain = 0, start = 0, steps = 0, draw = 0, total = -1;
};

Startup startInChild(const char* renderer, const char* mode, const std::string& dataDir, int port) {
    Startup s;
    int out[2];
    if (pipe(out) != 0) return s;
    const std::string portText = std::to_string(port);
    std::vector<char*> args = {const_cast<char*>("/proc/self/exe"), const_cast<char*>("--startup-child"),
                               const_cast<char*>(renderer), const_cast<char*>(mode), const_cast<char*>(dataDir.c_str()),
                               const_cast<char*>(portText.c_str()), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const int64_t spawned = GameBench::now();
    pid_t child = 0;
    const int failed = posix_spawn(&child, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    std::string text;
    char buffer[256];
    for (ssize_t n; !failed && (n = read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, size_t(n));
    close(out[0]);
    int status = 0;
    if (!failed) waitpid(child, &status, 0);
    long long stamps[4] = {};
    if (failed || std::sscanf(text.c_str(), "%lld %lld %lld %lld", &stamps[0], &stamps[1], &stamps[2], &stamps[3]) != 4)
        return s;
    auto ms = [](int64_t from, int64_t to) { return double(to - from) / 1e6; };
    s.toMain = ms(spawned, stamps[0]);
    s.start = ms(stamps[0], stamps[1]);
    s.steps = ms(stamps[1], stamps[2]);
    s.draw = ms(stamps[2], stamps[3]);
    s.total = ms(spawned, stamps[3]);
    return s;
}

// Child mode: on the "accelerated" or "software" renderer, "bare" or "game"
// on the data folder; prints the steady clock at main, after the session's
// start, once the title has started and once its first frame is drawn (the
// bare app: main and three times its end).
int startupChild(char** argv) {
    const int64_t atMain = GameBench::now();
    VideoOutput::useHeadlessDrivers();
    const RendererChoice renderer =
        std::string(argv[2]) == "software" ? RendererChoice::Software : RendererChoice::Accelerated;
    int64_t stamps[3];
    if (std::string(argv[3]) == "bare") {
        if (!GameBench::bareApp(renderer)) return 1;
        stamps[0] = stamps[1] = stamps[2] = GameBench::now();
    } else {
        GameBench bench(std::atoi(argv[5]));
        if (!bench.startup(argv[4], renderer, stamps)) return 1;
    }
    std::printf("%lld %lld %lld %lld\n", static_cast<long long>(atMain), static_cast<long long>(stamps[0]),
                static_cast<long long>(stamps[1]), static_cast<long long>(stamps[2]));
    std::fflush(stdout);
    return 0;
}

// The frames of `times` after the first kWarmFrames of each scene start
// (measure() adds `perRun` frames a run): the frames after the scene's
// pictures have all arrived.
std::vector<double> steadyFrames(const std::vector<double>& times, int perRun) {
    std::vector<double> steady;
    for (size_t i = 0; i < times.size(); ++i)
        if (int(i % size_t(perRun)) >= kWarmFrames) steady.push_back(times[i]);
    return steady;
}

struct Spread {
    double median = 0, low = 0, high = 0;
};

Spread spread(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return {values[values.size() / 2], values.front(), values.back()};
}

void printStartupLine(const char* what, const std::string& key, const std::vector<Startup>& runs, double base) {
    std::vector<double> toMain, start, steps, draw, total;
    for (const Startup& s : runs) {
        toMain.push_back(s.toMain);
        start.push_back(s.start);
        steps.push_back(s.steps);
        draw.push_back(s.draw);
        total.push_back(s.total);
    }
    const Spread t = spread(total);
    std::printf("  %-30s %7.1f (%5.1f-%5.1f)  x%.1f baseline   (to main %.1f, session start %.1f, steps to "
                "title %.1f, first draw %.1f)\n",
                what, t.median, t.low, t.high, t.median / base, spread(toMain).median, spread(start).median,
                spread(steps).median, spread(draw).median);
    bench::figureLine(key, t.median, "ms");
}

void printStartup(int port, int runs, const char* renderer) {
    std::printf("start-up on the %s renderer: spawning a fresh process to its first drawn title frame, median "
                "(min-max) of %d, ms; goal 250\n",
                renderer, runs);
    std::vector<Startup> bare, first, second;
    for (int run = 0; run < runs; ++run) {
        TempFolder folder;
        bare.push_back(startInChild(renderer, "bare", folder.path(), port));
        first.push_back(startInChild(renderer, "game", folder.path(), port));
        second.push_back(startInChild(renderer, "game", folder.path(), port));
        if (bare.back().total < 0 || first.back().total < 0 || second.back().total < 0) {
            std::printf("  the game did not reach its title frame (see above)\n");
            return;
        }
    }
    std::vector<double> bareTotals;
    for (const Startup& s : bare) bareTotals.push_back(s.total);
    const Spread base = spread(bareTotals);
    std::printf("  %-30s %7.1f (%5.1f-%5.1f)\n", "baseline: bare app, empty stage", base.median, base.low, base.high);
    const std::string key = std::string("startup.") + renderer;
    bench::figureLine(key + ".bare_app", base.median, "ms");
    printStartupLine("first start (fresh data folder)", key + ".first", first, base.median);
    printStartupLine("second start (same folder)", key + ".second", second, base.median);
}

void printFrames(GameBench& bench, int runs, int gameFrames) {
    std::printf("full frame: one step with its tick, whole tree drawn and read back; budget %.1f ms (24 ticks/s)\n",
                kBudgetMs);
    std::printf("  %-9s %-6s %7s %6s %9s %8s %8s %9s %9s\n", "renderer", "scene", "frames", "quads", "median ms",
                "p99 ms", "max ms", "median %", "p99 %");
    double firstMedian = 0;
    std::string firstName;
    for (RendererChoice choice : {RendererChoice::Accelerated, RendererChoice::Software}) {
        GameBench::Frames f;
        std::string error;
        if (!bench.frames(choice, runs, gameFrames, f, error)) {
            std::printf("  %-9s unavailable: %s\n", choice == RendererChoice::Software ? "software" : "accel",
                        error.c_str());
            continue;
        }
        const struct {
            const char* name;
            const std::vector<double>& times;
            int quads;
        } rows[] = {{"title", f.title, f.titleQuads},
                    {"game", f.game, f.gameQuads},
                    {"home18", f.full, f.fullQuads},
                    {"bubble", f.bubbles, f.bubblesQuads}};
        for (const auto& row : rows) {
            const Stats s = stats(row.times);
            std::printf("  %-9s %-6s %7zu %6d %9.2f %8.2f %8.2f %8.1f%% %8.1f%%\n", f.renderer.c_str(), row.name,
                        row.times.size(), row.quads, s.median, s.p99, s.max, 100 * s.median / kBudgetMs,
                        100 * s.p99 / kBudgetMs);
            const std::string key = std::string("frame.") + row.name + "." + f.renderer;
            bench::figureLine(key + ".median", s.median, "ms");
            bench::figureLine(key + ".p99", s.p99, "ms");
        }
        const double steadyP99[3] = {stats(steadyFrames(f.game, gameFrames)).p99,
                                     stats(steadyFrames(f.full, gameFrames)).p99,
                                     stats(steadyFrames(f.bubbles, gameFrames)).p99};
        std::printf("  %-9s p99 of the steady frames (after the first %d of each scene start), ms: game %.2f, "
                    "home18 %.2f, bubble %.2f\n",
                    f.renderer.c_str(), kWarmFrames, steadyP99[0], steadyP99[1], steadyP99[2]);
        const char* const measured[3] = {"game", "home18", "bubble"};
        for (int i = 0; i < 3; ++i)
            bench::figureLine(std::string("frame.") + measured[i] + "." + f.renderer + ".p99_steady", steadyP99[i], "ms");
        std::printf("  %-9s step (tick) share, median ms: game %.2f, home18 %.2f, bubble %.2f\n", f.renderer.c_str(),
                    stats(f.gameTicks).median, stats(f.fullTicks).median, stats(f.bubblesTicks).median);
        const double gameMedian = stats(f.game).median;
        std::printf("  %-9s allocations per steady game frame: %.2f", f.renderer.c_str(),
                    f.countedFrames ? double(f.gameAllocations) / f.countedFrames : 0.0);
        std::printf(", per steady home18 frame: %.2f", f.fullCounted ? double(f.fullAllocations) / f.fullCounted : 0.0);
        std::printf(", per steady bubble frame: %.2f (textures remade: %.2f a frame)",
                    f.bubblesCounted ? double(f.bubblesAllocations) / f.bubblesCounted : 0.0,
                    f.bubblesCounted ? double(f.bubblesUploads) / f.bubblesCounted : 0.0);
        bench::figureLine("frame.allocs.home18." + f.renderer,
                          f.fullCounted ? double(f.fullAllocations) / f.fullCounted : 0.0, "count");
        bench::figureLine("frame.allocs.bubble." + f.renderer,
                          f.bubblesCounted ? double(f.bubblesAllocations) / f.bubblesCounted : 0.0, "count");
        if (firstMedian > 0)
            std::printf("; game frame %s / %s: x%.2f", f.renderer.c_str(), firstName.c_str(), gameMedian / firstMedian);
        std::printf("\n");
        if (firstMedian > 0) continue;
        firstMedian = gameMedian;
        firstName = f.renderer;
    }
}

void printSimulation(GameBench& bench, int64_t ticks) {
    const double wallMs = bench.simulate(ticks);
    const double gameSeconds = double(ticks) / 24;
    if (wallMs <= 0) {
        std::printf("simulation: the game scene did not start\n");
        return;
    }
    std::printf("simulation, drawing off: %lld ticks (%.1f game s) in %.2f wall s: %.0f game s per wall s, "
                "%.3f ms per tick (%.2f%% of the budget)\n",
                static_cast<long long>(ticks), gameSeconds, wallMs / 1000, gameSeconds / (wallMs / 1000),
                wallMs / double(ticks), 100 * wallMs / double(ticks) / kBudgetMs);
    bench::figureLine("simulation.game_s_per_wall_s", gameSeconds / (wallMs / 1000), "x");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 6 && std::string(argv[1]) == "--startup-child") return startupChild(argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const int gameFrames = argc > 2 ? std::max(kWarmFrames + 1, std::atoi(argv[2])) : 100;
    const int64_t ticks = argc > 3 ? std::max(1LL, std::atoll(argv[3])) : 10000;
    VideoOutput::useHeadlessDrivers();
    std::printf("machine: %u cores; SDL video driver offscreen, audio dummy\n", std::thread::hardware_concurrency());
    LocalAppServer server;
    GameBench bench(server.port());
    for (const char* renderer : {"accelerated", "software"}) printStartup(server.port(), runs, renderer);
    printFrames(bench, kFrameRuns, gameFrames);
    printSimulation(bench, ticks);
    return 0;
}
