// player: plays the real game headless with scripted players, all at once,
// from a fresh start until everything is bought, prints the progression day
// by day and, with --write, writes the play-through section of
// docs/balance.md and the charts in docs/balance/.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "PlayReport.h"
#include "ScriptedPlayer.h"

namespace {

const char* kUsage =
    "usage: player [--style active|idle|both] [--days N] [--budget S] [--write]\n"
    "  --style   which player plays (default both)\n"
    "  --days N  days of game time at most (default 90)\n"
    "  --budget S  seconds of real time per player at most, checked at the end of each day (default 300)\n"
    "  --write   write docs/balance.md's play-through section and docs/balance/*.svg\n"
    "With PLAYER_EVENTS=1 in the environment every purchase is printed to stderr as it happens.\n";

// Replaces everything from the play-through heading on (or appends it).
void writeSection(const std::string& path, const std::string& section) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    std::string doc = text.str();
    const size_t at = doc.find("## Play-through on the real game");
    if (at != std::string::npos) doc.erase(at);
    if (!doc.empty() && doc.back() != '\n') doc += '\n';
    std::ofstream(path) << doc << section;
}

// Plays one style in this (child) process and writes its record to
// `folder`/record.txt, beside the game's data.
int playInChild(const std::string& folder, const tnd::PlayStyle& style, int days, double budget) {
    const auto start = std::chrono::steady_clock::now();
    tnd::PlayRecord record;
    {
        tnd::ScriptedPlayer player(folder, style, 1);
        record = player.play(days, budget);
    }
    record.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::ofstream out(folder + "/record.txt");
    record.write(out);
    out.close();
    return out ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<tnd::PlayStyle> styles{tnd::activeStyle(), tnd::idleStyle()};
    int days = 90;
    double budget = 300;
    bool write = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--write") {
            write = true;
        } else if (arg == "--style" && i + 1 < argc) {
            const std::string s = argv[++i];
            if (s == "active") styles = {tnd::activeStyle()};
            else if (s == "idle") styles = {tnd::idleStyle()};
            else if (s != "both") return std::fputs(kUsage, stderr), 2;
        } else if (arg == "--budget" && i + 1 < argc) {
            budget = std::atof(argv[++i]);
            if (budget <= 0) return std::fputs(kUsage, stderr), 2;
        } else if (arg == "--days" && i + 1 < argc) {
            days = std::atoi(argv[++i]);
            if (days <= 0 || days > 3650) return std::fputs(kUsage, stderr), 2;
        } else {
            std::fputs(kUsage, stderr);
            return 2;
        }
    }
    // Each player plays in a child process of its own, all at once; each
    // hands its record back in a file of its data folder.
    std::vector<std::string> folders;
    std::vector<pid_t> children;
    for (const tnd::PlayStyle& style : styles) {
        std::string pattern = (std::filesystem::temp_directory_path() / "tnd-player-XXXXXX").string();
        if (!mkdtemp(pattern.data())) return 1;
        std::cout.flush();
        const pid_t child = fork();
        if (child < 0) return 1;
        if (child == 0) std::_Exit(playInChild(pattern, style, days, budget));
        folders.push_back(pattern);
        children.push_back(child);
    }
    // Every child is waited for and its folder removed, even after one failed.
    std::vector<tnd::PlayRecord> records;
    bool finished = true;
    bool failed = false;
    for (size_t i = 0; i < children.size(); ++i) {
        int status = 0;
        waitpid(children[i], &status, 0);
        std::ifstream in(folders[i] + "/record.txt");
        std::optional<tnd::PlayRecord> record = tnd::PlayRecord::read(in);
        std::filesystem::remove_all(folders[i]);
        if (!record || !WIFEXITED(status)) {
            std::fprintf(stderr, "player \"%s\" ended without a record\n", styles[i].name.c_str());
            failed = true;
            continue;
        }
        finished = finished && record->finished;
        tnd::PlayReport({*record}).printDays(std::cout);
        records.push_back(std::move(*record));
    }
    if (failed) return 1;
    if (write) {
        const tnd::PlayReport report(records);
        const std::string docs = TND_SOURCE_DOCS_DIR;
        std::filesystem::create_directories(docs + "/balance");
        std::ofstream(docs + "/balance/points.svg") << report.chart("points");
        std::ofstream(docs + "/balance/income.svg") << report.chart("income");
        writeSection(docs + "/balance.md", report.section());
    }
    return finished ? 0 : 3;
}
