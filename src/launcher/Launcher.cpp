/*
 * Turns the command line into one action and an exit code. runLauncher has LaunchOptions parse the
 * arguments, prints each parse error and stops with 2 if there were any. chooseCommand then
 * classifies the words the parser left in options.rest, without running anything, and the switch
 * in runLauncher acts on the result. Every kind but Play returns from inside the switch, so a
 * GameSession is built only when the game is to run.
 */
#include "launcher/Launcher.h"

#include <cstdio>
#include <string>
#include <vector>

#include "engine/app/LaunchOptions.h"
#include "engine/data/Log.h"
#include "launcher/AssetPaths.h"
#include "launcher/DataCheck.h"
#include "launcher/GameSession.h"
#include "save/SaveCommand.h"

namespace tnd {

namespace {

// The %s is filled from LaunchOptions::usage(), so the option list is kept with the option parser.
// The limits in the script section are typed in by hand and must follow ScriptParser::kMaxTicks
// and kMaxClockMs when those change.
void printUsage() {
    std::printf(
        "Usage: tindralis [options]            play the game\n"
        "       tindralis --check-data         check every data file, without a window\n"
        "       tindralis save dump [--data-dir DIR]      print the save record as JSON\n"
        "       tindralis save export FILE [--data-dir DIR]  write the record as a text code\n"
        "       tindralis save import FILE [--data-dir DIR]  replace the record from a code or dump JSON\n"
        "       tindralis --version            print the version\n"
        "       tindralis --help\n\n"
        "Options:\n%s\n"
        "Script actions (--script FILE, one a line, '#' starts a comment):\n"
        "  ticks N               run N ticks (0 to 10000000)\n"
        "  tap PATH              press and release on a node: Main/scenes/GameScene/bg from the\n"
        "                        stage, or //bar1/lvup for the first node on display whose\n"
        "                        names end so\n"
        "  press X Y, move X Y, release X Y   the pointer, in stage coordinates\n"
        "  deactivate, activate, exit         lifecycle notifications\n"
        "  clock +MS, clock -MS  move the wall clock (whole ms, at most 10 years)\n"
        "  screenshot FILE       save what the screen shows (never over the game's files)\n"
        "  tree [PATH]           print the display tree under PATH: path, frame/total,\n"
        "                        visible, x, y and where a tap would press\n\n"
        "Headless runs open no browser: addresses go to browser.log in the data folder.\n"
        "SIGTERM or SIGINT ends a headless run at the next tick, saved as a run whose\n"
        "ticks ran out, with exit code 128 + the signal.\n"
        "Exit codes: 0 done, 1 failed or input refused, 2 usage error, 128+N signal N.\n",
        LaunchOptions::usage());
}

// Messages can repeat words from the command line, so control characters are escaped before they
// reach the terminal.
void printError(const std::string& text) { std::fprintf(stderr, "tindralis: %s\n", escapeControls(text).c_str()); }

}  // namespace

LauncherCommand chooseCommand(const LaunchOptions& options) {
    const std::vector<std::string>& rest = options.rest;
    LauncherCommand command;
    // Tested first and without a size check, because a save subcommand has words of its own: a
    // rest of {save, export, f} gives saveArgs {export, f}.
    if (!rest.empty() && rest[0] == "save") {
        command.kind = LauncherCommand::Kind::Save;
        command.saveArgs.assign(rest.begin() + 1, rest.end());
        return command;
    }
    // This and the next two words count only when they stand alone; with a second word beside them
    // they fall through to the usage error.
    if (rest.size() == 1 && (rest[0] == "--help" || rest[0] == "-h")) {
        command.kind = LauncherCommand::Kind::Help;
        return command;
    }
    if (rest.size() == 1 && rest[0] == "--version") {
        command.kind = LauncherCommand::Kind::Version;
        return command;
    }
    if (rest.size() == 1 && rest[0] == "--check-data") {
        command.kind = LauncherCommand::Kind::CheckData;
        return command;
    }
    // Only the first leftover word is reported. With no words left, kind keeps its default, Play.
    if (!rest.empty()) {
        command.kind = LauncherCommand::Kind::UsageError;
        command.error = "unknown argument '" + rest[0] + "' (see --help)";
    }
    return command;
}

int runLauncher(int argc, char** argv) {
    LaunchOptions options = LaunchOptions::parse(argc, argv);
    for (const std::string& error : options.errors) printError(error);
    if (!options.ok()) return 2;

    const LauncherCommand command = chooseCommand(options);
    switch (command.kind) {
    case LauncherCommand::Kind::Save:
        return runSaveCommand(command.saveArgs, options.dataDir);
    case LauncherCommand::Kind::Help:
        printUsage();
        return 0;
    case LauncherCommand::Kind::Version:
        std::printf("tindralis %s\n", TND_VERSION);
        return 0;
    case LauncherCommand::Kind::CheckData:
        return runDataCheck(AssetPaths::find());
    case LauncherCommand::Kind::UsageError:
        printError(command.error);
        return 2;
    case LauncherCommand::Kind::Play:
        break;
    }
    GameSession session(options);
    // When start() fails, run() is never called and the exit code is 1.
    if (!session.start()) return 1;
    return session.run();
}

}  // namespace tnd
