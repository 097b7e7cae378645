#include "launcher/Launcher.h"

#include <cstdio>
#include <string>
#include <vector>

#include "engine/app/LaunchOptions.h"
#include "save/SaveCommand.h"
#include "launcher/AssetPaths.h"
#include "launcher/DataCheck.h"
#include "launcher/GameSession.h"

namespace tnd {

namespace {

void printUsage() {
    std::printf(
        "Usage: tindralis [options]            play the game\n"
        "       tindralis --check-data         check every data file, without a window\n"
        "       tindralis save dump [--data-dir DIR]      print the save record as JSON\n"
        "       tindralis save export FILE [--data-dir DIR]  write the record as a text code\n"
        "       tindralis save import FILE [--data-dir DIR]  replace the record from a code or dump JSON\n"
        "       tindralis --help\n\n"
        "Options:\n%s",
        LaunchOptions::usage());
}

}  // namespace

int runLauncher(int argc, char** argv) {
    LaunchOptions options = LaunchOptions::parse(argc, argv);
    for (const std::string& error : options.errors) std::fprintf(stderr, "tindralis: %s\n", error.c_str());
    if (!options.ok()) return 2;

    const std::vector<std::string>& rest = options.rest;
    if (!rest.empty() && rest[0] == "save")
        return runSaveCommand(std::vector<std::string>(rest.begin() + 1, rest.end()), options.dataDir);
    if (rest.size() == 1 && (rest[0] == "--help" || rest[0] == "-h")) {
        printUsage();
        return 0;
    }
    if (rest.size() == 1 && rest[0] == "--check-data") return runDataCheck(AssetPaths::find().assets);
    if (!rest.empty()) {
        std::fprintf(stderr, "tindralis: unknown argument '%s' (see --help)\n", rest[0].c_str());
        return 2;
    }

    GameSession session(options);
    if (!session.start()) return 1;
    return session.run();
}

}  // namespace tnd
