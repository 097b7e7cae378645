/*
 * Stands in for a native share bridge by leaving files in a data folder. Each call is logged
 * first; with a folder set it is also added to a running log, and a share then replaces the last
 * saved message and picture.
 */
#include "reward/DesktopTweetExtension.h"

#include <fstream>

#include "engine/data/Log.h"

namespace tnd {

namespace {

std::string inFolder(const std::string& folder, const std::string& name) {
    if (!folder.empty() && folder.back() != '/') return folder + "/" + name;
    return folder + name;
}

}  // namespace

std::string DesktopTweetExtension::call(const std::string& function, const std::vector<NativeArg>& args) {
    // The call's arguments, the function's name among them.
    const std::string line = function + " " + std::to_string(args.size() + 1);
    // A "tweet" call with five arguments is logged as "tweet 6".
    logVerbose("native call " + line);
    if (folder_.empty()) return "";
    append("native.log", line);
    if (function == "tweet") writeShare(args);
    return "";
}

void DesktopTweetExtension::writeShare(const std::vector<NativeArg>& args) {
    // The first two arguments are checked for their types one by one, so one of the wrong type is
    // skipped while the other is still written.
    if (args.size() < 2) return;
    if (const auto* message = std::get_if<std::string>(&args[0])) write("tweet.txt", *message);
    if (const auto* png = std::get_if<std::vector<uint8_t>>(&args[1]))
        write("tweet.png", std::string(png->begin(), png->end()));
}

void DesktopTweetExtension::append(const std::string& name, const std::string& line) {
    std::ofstream out(inFolder(folder_, name), std::ios::app | std::ios::binary);
    out << line << '\n';
}

void DesktopTweetExtension::write(const std::string& name, const std::string& bytes) {
    std::ofstream out(inFolder(folder_, name), std::ios::trunc | std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace tnd
