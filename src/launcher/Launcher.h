#pragma once

#include <string>
#include <vector>

namespace tnd {

class LaunchOptions;

// What the command line asks for, chosen before anything runs.
struct LauncherCommand {
    enum class Kind { Play, CheckData, Save, Help, Version, UsageError };

    Kind kind = Kind::Play;
    std::vector<std::string> saveArgs;  // Save: the words after "save"
    std::string error;                  // UsageError: what is wrong (one line)
};

// The subcommand the parsed options name: `save ...`, `--check-data`,
// `--help`, `--version`, or playing the game when nothing else is left over.
LauncherCommand chooseCommand(const LaunchOptions& options);

// Reads the command line and runs what it asks for: the game (in a window or
// headless), the data check, or a save subcommand. Returns the exit code:
// 0 for a normal end, 1 when the game, a script, a screenshot or a data
// check failed or input was refused, 2 for a usage error, 128 + the signal
// when SIGTERM or SIGINT ended a headless run.
int runLauncher(int argc, char** argv);

}  // namespace tnd
