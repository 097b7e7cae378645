#include "engine/app/LaunchOptions.h"

#include <charconv>
#include <string_view>

namespace tnd {

namespace {

constexpr int64_t kMaxTicks = int64_t{1} << 40;

template <typename T>
std::optional<T> parseNumber(std::string_view text) {
    T value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

bool takesValue(std::string_view flag) {
    return flag == "--data-dir" || flag == "--settings" || flag == "--device" || flag == "--screen" ||
           flag == "--ticks" || flag == "--screenshot" || flag == "--seed" || flag == "--script" ||
           flag == "--renderer";
}

// Stores one flag's value; returns an error text, empty when it was good.
std::string apply(LaunchOptions& o, std::string_view flag, const std::string& value) {
    if (flag == "--data-dir" || flag == "--settings" || flag == "--screenshot" || flag == "--script") {
        if (value.empty()) return std::string(flag) + " needs a path";
        if (flag == "--data-dir") o.dataDir = value;
        if (flag == "--settings") o.settingsFile = value;
        if (flag == "--screenshot") o.screenshot = value;
        if (flag == "--script") o.script = value;
        return {};
    }
    if (flag == "--device") {
        std::optional<DeviceProfile> profile = Device::parseProfile(value);
        if (!profile) return "--device must be desktop, ios or android, not '" + value + "'";
        o.device = *profile;
        return {};
    }
    if (flag == "--renderer") {
        if (value == "auto") o.renderer = RendererChoice::Auto;
        else if (value == "accelerated") o.renderer = RendererChoice::Accelerated;
        else if (value == "software") o.renderer = RendererChoice::Software;
        else return "--renderer must be auto, accelerated or software, not '" + value + "'";
        return {};
    }
    if (flag == "--screen") {
        o.screen = Device::parseScreen(value);
        if (!o.screen) return "--screen must be WxH (e.g. 1125x2436), not '" + value + "'";
        return {};
    }
    if (flag == "--ticks") {
        std::optional<int64_t> ticks = parseNumber<int64_t>(value);
        if (!ticks || *ticks < 0 || *ticks > kMaxTicks) return "--ticks must be a whole number >= 0, not '" + value + "'";
        o.ticks = ticks;
        return {};
    }
    std::optional<uint64_t> seed = parseNumber<uint64_t>(value);
    if (!seed) return "--seed must be a whole number >= 0, not '" + value + "'";
    o.seed = seed;
    return {};
}

}  // namespace

LaunchOptions LaunchOptions::parse(int argc, const char* const* argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return parse(args);
}

LaunchOptions LaunchOptions::parse(const std::vector<std::string>& args) {
    LaunchOptions o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--headless") {
            o.headless = true;
            continue;
        }
        if (arg == "--verbose") {
            o.verbose = true;
            continue;
        }
        size_t eq = arg.find('=');
        std::string_view flag = std::string_view(arg).substr(0, eq);
        if (!takesValue(flag)) {
            o.rest.push_back(arg);
            continue;
        }
        std::string value;
        if (eq != std::string::npos) {
            value = arg.substr(eq + 1);
        } else if (i + 1 < args.size() && !args[i + 1].starts_with("--")) {
            value = args[++i];
        } else {
            o.errors.push_back(std::string(flag) + " needs a value");
            continue;
        }
        std::string error = apply(o, flag, value);
        if (!error.empty()) o.errors.push_back(error);
    }
    return o;
}

const char* LaunchOptions::usage() {
    return "  --data-dir DIR        keep the save data in DIR\n"
           "  --settings FILE       read settings from FILE over the defaults\n"
           "  --device NAME         desktop (default), ios or android\n"
           "  --screen WxH          screen resolution in pixels\n"
           "  --headless            run without a window, on a virtual clock\n"
           "  --ticks N             stop after N ticks (headless: after the script)\n"
           "  --screenshot FILE     save the last frame as PNG (never over the game's files)\n"
           "  --seed N              seed of the random numbers\n"
           "  --verbose             print verbose log lines\n"
           "  --script FILE         run the input script FILE (headless; see below)\n"
           "  --renderer NAME       auto (default), accelerated or software\n";
}

}  // namespace tnd
