#pragma once

#include "engine/render/VideoOutput.h"
#include "engine/system/Device.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tnd {

// The engine's command-line flags, read from the argument list. Flags take
// their value as the next argument or after "=" (--ticks 300, --ticks=300).
// A flag followed by another flag has no value (--data-dir --headless).
// Arguments that are not engine flags (subcommands, --help, --check-data)
// are kept in order in `rest` for the launcher. A known flag with a missing
// or bad value is an error; parsing goes on so that all errors are listed.
class LaunchOptions {
public:
    std::string dataDir;
    std::string settingsFile;
    DeviceProfile device = DeviceProfile::Desktop;
    std::optional<ScreenSize> screen;
    bool headless = false;
    std::optional<int64_t> ticks;
    std::string screenshot;
    std::optional<uint64_t> seed;
    bool verbose = false;
    std::string script;
    RendererChoice renderer = RendererChoice::Auto;

    std::vector<std::string> rest;
    std::vector<std::string> errors;

    // argv[0] (the program name) is skipped.
    static LaunchOptions parse(int argc, const char* const* argv);
    static LaunchOptions parse(const std::vector<std::string>& args);

    bool ok() const { return errors.empty(); }
    // One line per engine flag, for --help.
    static const char* usage();
};

}  // namespace tnd
