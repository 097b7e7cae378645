// balance: plays the game's economy (the real Pro and GetPoint) with a simple
// player over simulated days and prints the progression as Markdown.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "BalanceSim.h"
#include "economy/TextMastaBlocks.h"
#include "engine/data/Diagnostics.h"

namespace {

const char* kUsage =
    "usage: balance [--text DIR] [--taps N] [--hours H] [--sessions N] [--days N] [--no-video]\n"
    "  --text DIR    folder of the balance blocks (default: the source tree's assets/text)\n"
    "  --taps N      taps per second while playing (default 4)\n"
    "  --hours H     hours of play a day (default 2)\n"
    "  --sessions N  sessions a day, idle in between (default 3)\n"
    "  --days N      days to simulate at most (default 90)\n"
    "  --no-video    never watch the reward video\n";

bool number(const char* text, double& out) {
    char* end = nullptr;
    out = std::strtod(text, &end);
    return end != text && *end == '\0' && out > 0;
}

}  // namespace

int main(int argc, char** argv) {
    tnd::PlayerModel player;
    std::string dir = TND_SOURCE_ASSET_DIR "/text";
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        double v = 0;
        bool hasValue = i + 1 < argc;
        if (arg == "--no-video") {
            player.watchVideos = false;
        } else if (arg == "--text" && hasValue) {
            dir = argv[++i];
        } else if (arg == "--taps" && hasValue && number(argv[i + 1], v)) {
            player.tapsPerSecond = v, ++i;
        } else if (arg == "--hours" && hasValue && number(argv[i + 1], v) && v <= 24) {
            player.hoursPerDay = v, ++i;
        } else if (arg == "--sessions" && hasValue && number(argv[i + 1], v) && v <= 24) {
            player.sessionsPerDay = static_cast<int>(v), ++i;
        } else if (arg == "--days" && hasValue && number(argv[i + 1], v) && v <= 3650) {
            player.days = static_cast<int>(v), ++i;
        } else {
            std::fputs(kUsage, stderr);
            return 2;
        }
    }
    tnd::Diagnostics problems;
    tnd::TextMastaBlocks blocks = tnd::TextMastaBlocks::fromFolder(dir, problems);
    if (problems.hasErrors()) {
        std::fputs(problems.format().c_str(), stderr);
        return 1;
    }
    tnd::BalanceSim sim(blocks, player);
    sim.run();
    sim.print(std::cout);
    return sim.finished() ? 0 : 3;
}
