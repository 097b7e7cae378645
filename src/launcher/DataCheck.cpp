/*
 * Runs the separate data checkers into one shared Diagnostics, so a single run reports the
 * problems of all areas, and turns the result into output and an exit code.
 */
#include "launcher/DataCheck.h"

#include <cstdio>
#include <sstream>

#include "economy/BalanceDataCheck.h"
#include "engine/art/ArtCheck.h"
#include "engine/data/Log.h"
#include "engine/data/Settings.h"
#include "sound/SoundDataCheck.h"

namespace tnd {

void checkAllData(const AssetPaths& paths, Diagnostics& out) {
    checkArtData(paths.assets, out, paths.pictureAtlas);
    checkSettingsData(paths.assets, out);
    checkBalanceData(paths.assets, out);
    checkSoundData(paths.assets, out);
}

void printProblems(const Diagnostics& problems) {
    // Split into lines before escaping, since a newline is itself a control character.
    std::istringstream lines(problems.format());
    for (std::string line; std::getline(lines, line);) std::fprintf(stderr, "%s\n", escapeControls(line).c_str());
}

int runDataCheck(const AssetPaths& paths) {
    Diagnostics problems;
    checkAllData(paths, problems);
    // Warnings fail the check too, because the test is for an empty list, not for errors.
    if (!problems.empty()) {
        printProblems(problems);
        std::fprintf(stderr, "data check failed: %zu problem(s) in %s\n", problems.items.size(), paths.assets.c_str());
        return 1;
    }
    std::printf("data check passed: %s\n", paths.assets.c_str());
    return 0;
}

}  // namespace tnd
