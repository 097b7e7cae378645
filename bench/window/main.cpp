// Window benchmark: what playing in a window costs, read from /proc while the
// programs run in a window under Xvfb, for each --renderer choice:
// - the real game (build/tindralis with a temporary data folder): the title
//   animation, the game scene, and suspended (its window unmapped with
//   xdotool, which the game takes as going to the background);
// - a busy synthetic frame: 300 pictures moving (half of them turning) and
//   20 texts changing every tick, through the same App loop; and the same
//   with the texts still ("pictures");
// - the baseline: an empty stage that changes every tick, so the loop clears
//   and presents a frame per tick and draws nothing.
// Prints CPU % of one core (all threads), the main thread's wakeups per
// second, resident memory and threads, and each figure against the baseline
// of the same renderer choice.
// Usage: bench_window [seconds per phase]. Without DISPLAY it runs itself
// again under xvfb-run -a -s "-screen 0 720x1280x24". Needs xdotool.
#include "engine/app/App.h"
#include "engine/data/Log.h"
#include "engine/display/Bitmap.h"
#include "engine/display/Stage.h"
#include "engine/display/TextField.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "common/FigureLine.h"

extern char** environ;

using namespace tnd;
namespace fs = std::filesystem;

namespace {

constexpr int kPictures = 300;
constexpr int kTexts = 20;
// The game's title animation runs from about 1.8 s to 6.8 s after the start
// here; the game scene is settled a few seconds later.
constexpr double kTitleFrom = 2.5, kTitleTo = 6.0, kGameFrom = 9.0;
constexpr double kSettleSeconds = 1.5;  // before a phase is measured after a change

const char* const kChoices[] = {"software", "accelerated", "auto"};

// What /proc tells of a process at one moment.
struct Sample {
    double cpuSeconds = 0;  // user + system, all threads
    double rssMiB = 0;
    int threads = 0;
    long switches = 0;  // the main thread's context switches: its wakeups
    std::chrono::steady_clock::time_point at;
};

Sample sample(pid_t pid) {
    Sample s;
    s.at = std::chrono::steady_clock::now();
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // Fields after the command name (which may hold spaces) in parentheses.
    std::istringstream rest(text.substr(text.rfind(')') + 2));
    std::string field;
    double utime = 0, stime = 0;
    for (int i = 3; i <= 15 && rest >> field; ++i) {
        if (i == 14) utime = std::atof(field.c_str());
        if (i == 15) stime = std::atof(field.c_str());
    }
    s.cpuSeconds = (utime + stime) / double(sysconf(_SC_CLK_TCK));
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string key;
    while (status >> key) {
        if (key == "VmRSS:") status >> s.rssMiB, s.rssMiB /= 1024;
        else if (key == "Threads:") status >> s.threads;
        else if (key == "voluntary_ctxt_switches:" || key == "nonvoluntary_ctxt_switches:") {
            long n = 0;
            status >> n;
            s.switches += n;
        }
    }
    return s;
}

// One phase's figures: the rates over the phase, the sizes at its end.
struct Figures {
    double cpuPercent = 0;        // of one core
    double wakeupsPerSecond = 0;  // of the main thread
    double rssMiB = 0;
    int threads = 0;
};

Figures measure(pid_t pid, double seconds) {
    const Sample a = sample(pid);
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    const Sample b = sample(pid);
    const double wall = std::chrono::duration<double>(b.at - a.at).count();
    return {100 * (b.cpuSeconds - a.cpuSeconds) / wall, double(b.switches - a.switches) / wall, b.rssMiB, b.threads};
}

void sleepUntil(std::chrono::steady_clock::time_point start, double seconds) {
    std::this_thread::sleep_until(start + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                              std::chrono::duration<double>(seconds)));
}

// Starts a program with its output going to `log`.
pid_t spawn(const std::vector<std::string>& args, const std::string& log) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    posix_spawn_file_actions_adddup2(&files, 1, 2);
    pid_t pid = 0;
    const int failed = posix_spawnp(&pid, argv[0], &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    return failed ? 0 : pid;
}

bool runTool(const std::vector<std::string>& args, const std::string& log) {
    pid_t pid = spawn(args, log);
    int status = 0;
    return pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The X window id of a process's window, empty when none is found.
std::string windowOf(pid_t pid, const fs::path& dir) {
    const std::string out = (dir / "window-id").string();
    std::error_code ec;
    fs::remove(out, ec);
    if (!runTool({"xdotool", "search", "--sync", "--pid", std::to_string(pid)}, out)) return "";
    std::ifstream in(out);
    std::string id;
    in >> id;
    return id;
}

// Ends a child as closing its window would (SDL turns SIGTERM into quit).
void stop(pid_t pid) {
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
}

std::string readText(const std::string& path) {
    std::ifstream in(path);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The render driver a run used, from its --verbose log.
std::string rendererIn(const std::string& log) {
    const std::string text = readText(log);
    const std::string mark = "drawing with SDL's ";
    const size_t at = text.find(mark);
    if (at == std::string::npos) return "?";
    const size_t from = at + mark.size();
    return text.substr(from, text.find(' ', from) - from);
}

// "N ticks, M frames shown" from a run's --verbose log.
std::string framesIn(const std::string& log) {
    const std::string text = readText(log);
    const std::string mark = " frames shown";
    const size_t end = text.find(mark);
    if (end == std::string::npos) return "";
    const size_t line = text.rfind('\n', end);
    const size_t begin = line == std::string::npos ? 0 : line + 1;
    return text.substr(begin, end + mark.size() - begin);
}

struct Row {
    std::string choice, renderer, scene;
    Figures figures;
    double baselineCpu = 0;
};

// The figures of the rows that have goals: the game's own phases and the
// baseline, by renderer choice.
void figureLines(const Row& row) {
    if (row.scene == "busy" || row.scene == "pictures") return;
    const std::string key = "window." + row.choice + "." + row.scene;
    bench::figureLine(key + ".cpu", row.figures.cpuPercent, "%");
    bench::figureLine(key + ".rss", row.figures.rssMiB, "MiB");
    if (row.scene == "suspended") bench::figureLine(key + ".wakeups", row.figures.wakeupsPerSecond, "/s");
}

void print(const Row& row) {
    figureLines(row);
    const Figures& f = row.figures;
    std::printf("%-12s %-9s %-10s %7.1f %11.1f %9.1f %8d", row.choice.c_str(), row.renderer.c_str(),
                row.scene.c_str(), f.cpuPercent, f.wakeupsPerSecond, f.rssMiB, f.threads);
    if (row.baselineCpu > 0) std::printf("   x%.2f", f.cpuPercent / row.baselineCpu);
    std::printf("\n");
    std::fflush(stdout);
}

// --- the children that run an App in a window ------------------------------

struct BusyFrame {
    explicit BusyFrame(Stage& stage) {
        auto picture = std::make_shared<BitmapData>(64, 64, 0x80FFFFFF);
        picture->fillRect(6, 6, 52, 52, 0xE0E0115F);
        picture->fillRect(20, 20, 24, 24, 0xFFFFC87C);
        for (int i = 0; i < kPictures; ++i) {
            auto b = std::make_shared<Bitmap>(picture);
            b->setX((i * 37) % 600);
            b->setY((i * 53) % 1100 - 100.0);
            stage.addChild(b);
            pictures.push_back(b);
        }
        TextFormat format;
        format.size = 24;
        format.color = 0xFFFFFF;
        for (int i = 0; i < kTexts; ++i) {
            auto t = std::make_shared<TextField>();
            t->setFormat(format);
            t->setBoxSize(300, 40);
            t->setX(20 + (i % 2) * 300);
            t->setY(i * 46.0);
            stage.addChild(t);
            texts.push_back(t);
        }
    }
    void tick(uint64_t n, bool textsChange) {
        for (size_t i = 0; i < pictures.size(); ++i) {
            Bitmap& b = *pictures[i];
            b.setX(std::fmod(b.x() + 1 + double(i % 5), 640));
            if (i % 2) b.setRotation(b.rotation() + 3);
        }
        if (n > 1 && !textsChange) return;
        for (size_t i = 0; i < texts.size(); ++i)
            texts[i]->setText("보석 " + std::to_string(i + 1) + " : " + std::to_string(n * (i + 1)));
    }
    std::vector<std::shared_ptr<Bitmap>> pictures;
    std::vector<std::shared_ptr<TextField>> texts;
};

int runChild(const std::string& scene, const std::string& choice) {
    Log::setVerbose(true);
    AppConfig config;
    config.renderer = choice == "software"      ? RendererChoice::Software
                      : choice == "accelerated" ? RendererChoice::Accelerated
                                                : RendererChoice::Auto;
    App app(config);
    std::string error;
    if (!app.init(error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    Stage& stage = app.stage();
    std::unique_ptr<BusyFrame> busy;
    auto empty = std::make_shared<Sprite>();
    if (scene != "present") busy = std::make_unique<BusyFrame>(stage);
    else stage.addChild(empty);
    Subscription step = stage.addEventListener(Event::ENTER_FRAME, [&](Event&) {
        if (busy) busy->tick(stage.tickCount(), scene == "busy");
        else empty->setX(double(stage.tickCount() % 2));
    });
    return app.run();
}

// --- the driver -------------------------------------------------------------

std::string selfPath() {
    std::error_code ec;
    return fs::read_symlink("/proc/self/exe", ec).string();
}

// The game in a window: title, game scene, then suspended.
void measureGame(const std::string& choice, double phase, const fs::path& dir, std::vector<Row>& rows,
                 double baseline) {
    const fs::path data = dir / ("data-" + choice);
    fs::create_directories(data);
    const std::string log = (dir / ("game-" + choice + ".log")).string();
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = spawn({TND_GAME_BINARY, "--data-dir", data.string(), "--renderer", choice, "--verbose"}, log);
    if (pid <= 0) {
        std::printf("%-12s cannot start %s\n", choice.c_str(), TND_GAME_BINARY);
        return;
    }
    sleepUntil(start, kTitleFrom);
    const Figures title = measure(pid, kTitleTo - kTitleFrom);
    sleepUntil(start, kGameFrom);
    const Figures game = measure(pid, phase);
    const std::string window = windowOf(pid, dir);
    const bool hidden = !window.empty() && runTool({"xdotool", "windowunmap", window}, log);
    std::this_thread::sleep_for(std::chrono::duration<double>(kSettleSeconds));
    const Figures suspended = measure(pid, phase);
    if (hidden) runTool({"xdotool", "windowmap", window}, log);
    std::this_thread::sleep_for(std::chrono::duration<double>(kSettleSeconds));
    stop(pid);
    const std::string renderer = rendererIn(log);
    rows.push_back({choice, renderer, "title", title, baseline});
    rows.push_back({choice, renderer, "game", game, baseline});
    rows.push_back({choice, renderer, hidden ? "suspended" : "suspend?", suspended, baseline});
    for (size_t i = rows.size() - 3; i < rows.size(); ++i) print(rows[i]);
    std::printf("%-12s game run: %s\n", "", framesIn(log).c_str());
}

Row measureChild(const std::string& scene, const std::string& choice, double phase, const fs::path& dir,
                 double baseline) {
    const std::string log = (dir / (scene + "-" + choice + ".log")).string();
    pid_t pid = spawn({selfPath(), "--child", scene, choice}, log);
    Row row{choice, "?", scene, {}, baseline};
    if (pid <= 0) return row;
    std::this_thread::sleep_for(std::chrono::duration<double>(kSettleSeconds));
    row.figures = measure(pid, phase);
    stop(pid);
    row.renderer = rendererIn(log);
    return row;
}

int runUnderXvfb(int argc, char** argv) {
    std::vector<std::string> args = {"xvfb-run", "-a", "-s", "-screen 0 720x1280x24", selfPath()};
    for (int i = 1; i < argc; ++i) args.push_back(argv[i]);
    std::vector<char*> raw;
    for (std::string& a : args) raw.push_back(a.data());
    raw.push_back(nullptr);
    execvp(raw[0], raw.data());
    std::perror("xvfb-run");
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "--child") == 0) return runChild(argv[2], argv[3]);
    if (!std::getenv("DISPLAY")) return runUnderXvfb(argc, argv);
    const double phase = argc > 1 ? std::max(1.0, std::atof(argv[1])) : 5.0;
    // The children play sounds as on a desktop, on SDL's dummy device.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const fs::path dir = fs::temp_directory_path() / ("tnd_bench_window_" + std::to_string(getpid()));
    fs::create_directories(dir);
    std::printf("windows of 640 x 960 on %s; phases of %.1f s (title %.1f-%.1f s after start)\n",
                std::getenv("DISPLAY"), phase, kTitleFrom, kTitleTo);
    std::printf("cpu: %% of one core, all threads; wakeups: the main thread's per second; x: cpu against the "
                "baseline (an empty frame presented every tick)\n");
    std::printf("%-12s %-9s %-10s %7s %11s %9s %8s\n", "--renderer", "renderer", "scene", "cpu %", "wakeups/s",
                "RSS MiB", "threads");
    std::vector<Row> rows;
    for (const char* choice : kChoices) {
        Row baseline = measureChild("present", choice, phase, dir, 0);
        baseline.scene = "baseline";
        print(baseline);
        rows.push_back(baseline);
        measureGame(choice, phase, dir, rows, baseline.figures.cpuPercent);
        for (const char* scene : {"busy", "pictures"}) {
            rows.push_back(measureChild(scene, choice, phase, dir, baseline.figures.cpuPercent));
            print(rows.back());
        }
    }
    // Each renderer against the software one, scene by scene.
    std::map<std::string, Figures> software;
    for (const Row& r : rows)
        if (r.choice == "software") software[r.scene] = r.figures;
    std::printf("accelerated / software:");
    for (const Row& r : rows) {
        if (r.choice != "accelerated" || software[r.scene].cpuPercent <= 0) continue;
        std::printf("  %s cpu x%.2f rss x%.2f", r.scene.c_str(), r.figures.cpuPercent / software[r.scene].cpuPercent,
                    r.figures.rssMiB / software[r.scene].rssMiB);
    }
    std::printf("\n");
    fs::remove_all(dir);
    return 0;
}
