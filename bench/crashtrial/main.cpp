// Two robustness figures of the save store, measured on the real game
// program (headless), each run in its own temporary folders.
//
// The kill -9 trial: the game is killed with SIGKILL at random moments of
// three kinds of run, in turn: a script that taps, levels up and suspends so
// that the game flushes hundreds of times (half the kills, start-up
// included), a start-up alone, killed around the moment its store rewrites
// the secondary (a quarter), and `save import` (a quarter). After every
// kill `save dump` must print a record, each copy must read whole or be
// reported damaged with the other copy used (counted), and the record's
// savelastIterator must not be older than the newest acknowledged save.
// Acknowledged: a flush is acknowledged by the store's verbose line
// "tnd: saved, counter N", printed once the copy is on storage (stderr is
// unbuffered, so a printed line was printed before the kill); an import by
// its "imported" line, printed (buffered) after every copy was written, whose
// counter is one above the record it replaced; a record that a dump has read
// stays acknowledged. Runs that ended before their kill are run again.
//
// The lock trial: two games started at the same moment on one data folder;
// exactly one may run, the other must be refused with the lock message and
// a non-zero exit.
//
// Usage: bench_crashtrial [kills] [lock rounds] [workers] [seed]
// (defaults 1000, 100, 4, 1; the kills are shared among parallel workers,
// each with its own data folder).
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "common/FigureLine.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

using SteadyClock = std::chrono::steady_clock;

double microsSince(SteadyClock::time_point start) {
    return std::chrono::duration<double, std::micro>(SteadyClock::now() - start).count();
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

bool contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// Starts the game program with its output in two files; -1 when it cannot.
pid_t spawnGame(const std::vector<std::string>& args, const std::string& out, const std::string& err) {
    std::vector<std::string> all{TND_GAME_PROGRAM};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& arg : all) argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// The wait status; a child that does not end within the limit is killed.
int waitFor(pid_t pid, int limitSeconds = 60) {
    const auto deadline = SteadyClock::now() + std::chrono::seconds(limitSeconds);
    int status = 0;
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        if (SteadyClock::now() > deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            return status;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return status;
}

bool exitedWith(int status, int code) { return WIFEXITED(status) && WEXITSTATUS(status) == code; }

// The number after key on its last complete line, or -1.
long long lastNumberAfter(const std::string& text, const std::string& key) {
    long long found = -1;
    for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + 1)) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) break;  // a line cut short by the kill
        found = std::atoll(text.c_str() + at + key.size());
    }
    return found;
}

enum Kind { Play, Start, Import, KindCount };
const char* kindNames[KindCount] = {"play", "start-up", "import"};

struct Figures {
    int kills = 0;
    int killsOf[KindCount] = {};
    int endedFirst = 0;
    int failedRuns = 0;      // a run that ended by itself, but not well
    int dumps = 0;
    int dumpFailures = 0;    // the data folder did not open
    int primaryDamaged = 0;  // reported by the dump, the secondary used
    int secondaryDamaged = 0;
    int startPrimaryDamaged = 0;  // reported by the game's own next start-up
    int startSecondaryDamaged = 0;
    int hotJournals = 0;     // the secondary's journal left behind by a kill
    int older = 0;           // counters older than acknowledged
    int acknowledgements = 0;
    std::vector<std::string> notes;

    void note(const std::string& line) {
        if (notes.size() < 8) notes.push_back(line);
    }
    void add(const Figures& o) {
        kills += o.kills;
        for (int k = 0; k < KindCount; ++k) killsOf[k] += o.killsOf[k];
        endedFirst += o.endedFirst;
        failedRuns += o.failedRuns;
        dumps += o.dumps;
        dumpFailures += o.dumpFailures;
        primaryDamaged += o.primaryDamaged;
        secondaryDamaged += o.secondaryDamaged;
        startPrimaryDamaged += o.startPrimaryDamaged;
        startSecondaryDamaged += o.startSecondaryDamaged;
        hotJournals += o.hotJournals;
        older += o.older;
        acknowledgements += o.acknowledgements;
        for (const std::string& line : o.notes) note(line);
    }
};

// A script that taps the planet, levels the first jewel and suspends and
// resumes, over and over: the game flushes at each level-up and suspend.
// Taps go to the points where the planet and the first level-up button lie,
// since a node that a popup covers for a while cannot be tapped by name.
void writePlayScript(const std::string& path) {
    std::ofstream script(path);
    script << "ticks 150\n";
    const char* planet = "press 317 323\nrelease 317 323\n";
    for (int i = 0; i < 300; ++i)
        script << planet << planet << planet << "press 518 576\nrelease 518 576\nticks 1\ndeactivate\nactivate\nticks 2\n";
}

// One worker: its own data folder, its own share of the kills.
class KillTrial {
public:
    KillTrial(const std::string& root, unsigned seed) : root_(root), data_(root + "/data"), random_(seed) {
        fs::create_directories(data_);
        writePlayScript(root_ + "/play.txt");
    }

    // Plays once unkilled (timing it), exports the record for the imports,
    // and times an import and a start-up, finding when the start-up writes
    // the secondary.
    bool calibrate() {
        durationMicros_[Play] = timedRun(Play);
        if (durationMicros_[Play] < 0) return false;
        pid_t exporter = spawnGame({"save", "export", root_ + "/code.txt", "--data-dir", data_}, out(), err());
        if (exporter < 0 || !exitedWith(waitFor(exporter), 0)) return false;
        durationMicros_[Import] = timedRun(Import);
        // The secondary is rewritten at open when the primary is far ahead.
        if (timedRun(Play) < 0) return false;
        durationMicros_[Start] = timedRun(Start, &secondaryAtMicros_);
        if (durationMicros_[Import] < 0 || durationMicros_[Start] < 0) return false;
        std::printf("  %s: play %.0f ms, import %.0f ms, start-up %.0f ms (the secondary written at %.1f ms)\n",
                    root_.c_str(), durationMicros_[Play] / 1000, durationMicros_[Import] / 1000,
                    durationMicros_[Start] / 1000, secondaryAtMicros_ / 1000);
        if (secondaryAtMicros_ < 0) secondaryAtMicros_ = durationMicros_[Start] / 2;
        acknowledged_ = check(Play);
        return acknowledged_ >= 0;
    }

    Figures run(int kills) {
        for (int round = 0; figures_.kills < kills; ++round) {
            static const Kind order[4] = {Play, Start, Play, Import};
            killOnce(order[round % 4]);
        }
        return figures_;
    }

private:
    std::string out() const { return root_ + "/run.out"; }
    std::string err() const { return root_ + "/run.err"; }

    std::vector<std::string> argsOf(Kind kind) const {
        if (kind == Import) return {"save", "import", root_ + "/code.txt", "--data-dir", data_};
        if (kind == Start) return {"--headless", "--ticks", "1", "--data-dir", data_, "--verbose"};
        return {"--headless", "--script", root_ + "/play.txt", "--data-dir", data_, "--verbose"};
    }

    // Microseconds a whole run takes, -1 when it fails; with writeAt, when
    // the secondary's journal first showed (-1 if never seen).
    double timedRun(Kind kind, double* writeAt = nullptr) {
        const std::string journal = data_ + "/tnd_seco.kvs.sqlite-journal";
        auto start = SteadyClock::now();
        pid_t pid = spawnGame(argsOf(kind), out(), err());
        if (pid < 0) return -1;
        if (writeAt) *writeAt = -1;
        int status = 0;
        while (::waitpid(pid, &status, WNOHANG) == 0) {
            struct stat info {};
            if (writeAt && *writeAt < 0 && ::stat(journal.c_str(), &info) == 0) *writeAt = microsSince(start);
            std::this_thread::sleep_for(std::chrono::microseconds(writeAt ? 50 : 1000));
        }
        double took = microsSince(start);
        noteAcknowledgements(kind);
        if (!exitedWith(status, 0)) {
            std::fprintf(stderr, "calibration: the %s run failed:\n%s\n", kindNames[kind], readFile(err()).c_str());
            return -1;
        }
        return took;
    }

    double killDelayMicros(Kind kind) {
        if (kind != Start) return std::uniform_real_distribution<double>(0, durationMicros_[kind])(random_);
        // Around the secondary's write at open: ±8 ms.
        double from = std::max(0.0, secondaryAtMicros_ - 8000);
        return std::uniform_real_distribution<double>(from, secondaryAtMicros_ + 8000)(random_);
    }

    void killOnce(Kind kind) {
        pid_t pid = spawnGame(argsOf(kind), out(), err());
        if (pid < 0) {
            ++figures_.failedRuns;
            return;
        }
        std::this_thread::sleep_for(std::chrono::duration<double, std::micro>(killDelayMicros(kind)));
        ::kill(pid, SIGKILL);
        int status = waitFor(pid);
        bool killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        noteAcknowledgements(kind);
        if (killed) {
            ++figures_.kills;
            ++figures_.killsOf[kind];
        } else {
            ++figures_.endedFirst;
            if (!exitedWith(status, 0)) {
                ++figures_.failedRuns;
                figures_.note(std::string(kindNames[kind]) + " run failed: " + readFile(err()));
            }
        }
        struct stat info {};
        if (::stat((data_ + "/tnd_seco.kvs.sqlite-journal").c_str(), &info) == 0) ++figures_.hotJournals;
        check(kind);
    }

    // What the run that just ended acknowledged, and what its start-up reported.
    void noteAcknowledgements(Kind kind) {
        if (kind == Import) {
            if (!contains(readFile(out()), "imported ")) return;
            acknowledged_ = std::max(acknowledged_, lastDumped_ + 1);
            ++figures_.acknowledgements;
            return;
        }
        std::string log = readFile(err());
        figures_.startPrimaryDamaged += contains(log, "the primary could not be read");
        figures_.startSecondaryDamaged += contains(log, "the secondary could not be read");
        if (contains(log, "neither copy could be read")) figures_.note("start-up: " + log.substr(0, 400));
        for (size_t at = log.find(": saved, counter "); at != std::string::npos; at = log.find(": saved, counter ", at + 1))
            ++figures_.acknowledgements;
        acknowledged_ = std::max(acknowledged_, lastNumberAfter(log, "tnd: saved, counter "));
    }

    // Dumps the record; its counter, or -1 when the folder does not open.
    long long check(Kind kind) {
        ++figures_.dumps;
        const std::string dumpOut = root_ + "/dump.out", dumpErr = root_ + "/dump.err";
        pid_t pid = spawnGame({"save", "dump", "--data-dir", data_}, dumpOut, dumpErr);
        int status = pid < 0 ? -1 : waitFor(pid);
        std::string record = readFile(dumpOut), report = readFile(dumpErr);
        long long counter = lastNumberAfter(record, "\"savelastIterator\": ");
        figures_.primaryDamaged += contains(report, "the primary could not be read");
        figures_.secondaryDamaged += contains(report, "the secondary could not be read");
        if (!report.empty()) figures_.note("dump after a kill in " + std::string(kindNames[kind]) + ": " + report.substr(0, 300));
        if (pid < 0 || !exitedWith(status, 0) || counter < 0) {
            ++figures_.dumpFailures;
            figures_.note("dump failed after a kill in " + std::string(kindNames[kind]) + ": " + report);
            return -1;
        }
        // Each loss counts once: later saves are measured from what is left.
        if (counter < acknowledged_) {
            ++figures_.older;
            figures_.note("after a kill in " + std::string(kindNames[kind]) + ": counter " + std::to_string(counter) +
                          ", acknowledged " + std::to_string(acknowledged_));
        }
        acknowledged_ = counter;
        lastDumped_ = counter;
        return counter;
    }

    std::string root_;
    std::string data_;
    std::mt19937 random_;
    double durationMicros_[KindCount] = {};
    double secondaryAtMicros_ = -1;
    long long acknowledged_ = 0;
    long long lastDumped_ = 0;
    Figures figures_;
};

// Two games at once on one data folder, rounds times; how many rounds had
// exactly one game running and the other refused with the lock message.
int lockTrial(const std::string& root, int rounds, int& unnamed) {
    const std::string data = root + "/lock";
    fs::create_directories(data);
    const std::vector<std::string> args{"--headless", "--ticks", "10000000", "--data-dir", data};
    int exactlyOne = 0;
    for (int round = 0; round < rounds; ++round) {
        const std::string out[2] = {root + "/a.out", root + "/b.out"}, err[2] = {root + "/a.err", root + "/b.err"};
        pid_t pid[2] = {spawnGame(args, out[0], err[0]), spawnGame(args, out[1], err[1])};
        // The first to end must be the refused one; the other then holds the folder.
        int first = -1, status[2] = {};
        const auto deadline = SteadyClock::now() + std::chrono::seconds(30);
        while (first < 0 && SteadyClock::now() < deadline) {
            for (int i = 0; i < 2 && first < 0; ++i)
                if (pid[i] > 0 && ::waitpid(pid[i], &status[i], WNOHANG) == pid[i]) first = i;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        if (first < 0) {
            std::printf("  round %d: both games ran for 30 s\n", round + 1);
            for (pid_t p : pid) ::kill(p, SIGKILL);
            for (pid_t p : pid) ::waitpid(p, nullptr, 0);
            continue;
        }
        int other = 1 - first;
        ::kill(pid[other], SIGTERM);
        status[other] = waitFor(pid[other]);
        std::string refusal = readFile(err[first]);
        // The lock message names the holder, unless its id could not be read in time.
        bool named = contains(refusal, "is already running on");
        bool refused = WIFEXITED(status[first]) && WEXITSTATUS(status[first]) != 0 &&
                       (named || contains(refusal, "another process holds the lock"));
        unnamed += refused && !named;
        bool ran = exitedWith(status[other], 128 + SIGTERM) || exitedWith(status[other], 0);
        if (refused && ran)
            ++exactlyOne;
        else
            std::printf("  round %d: first ended with status %d (%s), the other with %d\n", round + 1, status[first],
                        refusal.substr(0, 200).c_str(), status[other]);
    }
    return exactlyOne;
}

}  // namespace

int main(int argc, char** argv) {
    const int kills = argc > 1 ? std::atoi(argv[1]) : 1000;
    const int lockRounds = argc > 2 ? std::atoi(argv[2]) : 100;
    const int workers = std::max(1, argc > 3 ? std::atoi(argv[3]) : 4);
    const unsigned seed = argc > 4 ? static_cast<unsigned>(std::atoi(argv[4])) : 1;
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);

    std::string pattern = (fs::temp_directory_path() / "tnd_crashtrial.XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        std::perror("mkdtemp");
        return 1;
    }
    const std::string root = pattern;
    std::printf("game program: %s\ntemporary folder: %s\n", TND_GAME_PROGRAM, root.c_str());

    auto start = SteadyClock::now();
    std::vector<Figures> results(static_cast<size_t>(workers));
    std::vector<std::thread> threads;
    bool calibrated = true;
    std::vector<std::unique_ptr<KillTrial>> trials;
    for (int w = 0; w < workers; ++w) {
        trials.push_back(std::make_unique<KillTrial>(root + "/worker" + std::to_string(w), seed * 1000 + w));
        calibrated = trials.back()->calibrate() && calibrated;
    }
    if (!calibrated) {
        std::printf("calibration failed; the folder is kept: %s\n", root.c_str());
        return 1;
    }
    for (int w = 0; w < workers; ++w) {
        int share = kills / workers + (w < kills % workers ? 1 : 0);
        threads.emplace_back([&, w, share] { results[w] = trials[w]->run(share); });
    }
    for (std::thread& t : threads) t.join();
    Figures all;
    for (const Figures& f : results) all.add(f);

    std::printf("\nkill -9 trial (%.0f s, %d workers)\n", microsSince(start) / 1e6, workers);
    std::printf("  kills:                          %d (play %d, start-up %d, import %d); %d runs ended before their kill\n",
                all.kills, all.killsOf[Play], all.killsOf[Start], all.killsOf[Import], all.endedFirst);
    std::printf("  acknowledged saves seen:        %d\n", all.acknowledgements);
    std::printf("  data folder opened (save dump printed a record): %d of %d\n", all.dumps - all.dumpFailures,
                all.dumps);
    std::printf("  copies read whole:              %d of %d\n",
                2 * all.dumps - all.primaryDamaged - all.secondaryDamaged, 2 * all.dumps);
    std::printf("  torn copies (reported damaged): %d\n", all.primaryDamaged + all.secondaryDamaged);
    std::printf("  recoveries by copy, by save dump:        secondary used %d, primary used %d\n",
                all.primaryDamaged, all.secondaryDamaged);
    std::printf("  recoveries by copy, by the next start-up: secondary used %d, primary used %d\n",
                all.startPrimaryDamaged, all.startSecondaryDamaged);
    std::printf("  secondary journals left by a kill: %d\n", all.hotJournals);
    std::printf("  counters older than acknowledged:  %d\n", all.older);
    std::printf("  runs that failed by themselves:    %d\n", all.failedRuns);
    for (const std::string& line : all.notes) std::printf("  note: %s\n", line.c_str());

    start = SteadyClock::now();
    int unnamed = 0;
    int exactlyOne = lockTrial(root, lockRounds, unnamed);
    std::printf("\nlock trial (%.0f s)\n  rounds with exactly one game running: %d of %d (%d refusals without the holder's id)\n",
                microsSince(start) / 1e6, exactlyOne, lockRounds, unnamed);

    tnd::bench::figureLine("crashtrial.unreadable_folders", all.dumpFailures, "count");
    tnd::bench::figureLine("crashtrial.older_than_acknowledged", all.older, "count");
    tnd::bench::figureLine("crashtrial.failed_runs", all.failedRuns, "count");
    tnd::bench::figureLine("crashtrial.lock_rounds_not_one", lockRounds - exactlyOne, "count");
    fs::remove_all(root);
    bool good = all.dumpFailures == 0 && all.older == 0 && all.failedRuns == 0 && exactlyOne == lockRounds;
    return good ? 0 : 1;
}
