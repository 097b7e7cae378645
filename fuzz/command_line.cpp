// The command line: the input split at NUL bytes is the argument list. The
// flags and the subcommand choice never crash, every error is a text, and
// what is accepted lies within the flags' bounds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/app/LaunchOptions.h"
#include "launcher/Launcher.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> args(1);
    for (std::size_t i = 0; i < size && args.size() <= 64; ++i) {
        if (data[i] == 0) args.emplace_back();
        else args.back() += static_cast<char>(data[i]);
    }
    const tnd::LaunchOptions options = tnd::LaunchOptions::parse(args);
    for (const std::string& error : options.errors)
        if (error.empty()) std::abort();
    if (options.ticks && (*options.ticks < 0 || *options.ticks > (int64_t{1} << 40))) std::abort();
    if (options.screen && (options.screen->width <= 0 || options.screen->height <= 0)) std::abort();
    if (!options.ok()) return 0;

    const tnd::LauncherCommand command = tnd::chooseCommand(options);
    using Kind = tnd::LauncherCommand::Kind;
    if (command.kind == Kind::Save && (options.rest.empty() || options.rest[0] != "save")) std::abort();
    if (command.kind == Kind::Play && !options.rest.empty()) std::abort();
    if ((command.kind == Kind::UsageError) == command.error.empty()) std::abort();
    return 0;
}
