/*
 * Turns each call into one text line that goes to the log, to calls_ and to a file, then mirrors
 * banner and rectangle calls in the placeholder boxes.
 */
#include "ads/DesktopAdExtension.h"

#include <fstream>

#include "ads/AdBoxes.h"
#include "engine/data/Log.h"

namespace tnd {

namespace {

std::string text(const NativeArg& arg) {
    if (const auto* s = std::get_if<std::string>(&arg)) return *s;
    if (const auto* n = std::get_if<int32_t>(&arg)) return std::to_string(*n);
    // Anything that is neither text nor integer must be a byte array, shown by size: three bytes
    // give "<3 bytes>".
    return "<" + std::to_string(std::get<std::vector<uint8_t>>(arg).size()) + " bytes>";
}

// A missing or non-integer argument reads as 0, so a short call still reaches the boxes.
int number(const std::vector<NativeArg>& args, size_t i) {
    if (i >= args.size()) return 0;
    const auto* n = std::get_if<int32_t>(&args[i]);
    return n ? *n : 0;
}

}  // namespace

std::string DesktopAdExtension::call(const std::string& function, const std::vector<NativeArg>& args) {
    std::string line = function;
    for (const NativeArg& arg : args) line += " " + text(arg);
    logVerbose("ad extension: " + line);
    calls_.push_back(line);
    if (!folder_.empty()) {
        const std::string path = folder_.back() == '/' ? folder_ + "adx.log" : folder_ + "/adx.log";
        // The temporary stream closes at the end of the statement, so each line is written out
        // before the next call.
        std::ofstream(path, std::ios::app | std::ios::binary) << line << '\n';
    }
    show(function, args);
    return "";
}

void DesktopAdExtension::show(const std::string& function, const std::vector<NativeArg>& args) {
    if (function == "startBanner") boxes_.showBottom(true);
    if (function == "stopBanner") boxes_.showBottom(false);
    if (function == "startRectan") boxes_.showRectangle(number(args, 0), number(args, 1), number(args, 2));
    if (function == "stopRectan") boxes_.hideRectangle();
}

}  // namespace tnd
