#include "engine/system/LoggingBrowser.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include "engine/data/Log.h"

namespace tnd {

bool LoggingBrowser::open(const std::string& url) {
    if (!acceptable(url)) {
        logLine("browser: refused an address that is not a plain http or https address");
        return false;
    }
    logVerbose("browser: would open " + url);
    const std::string line = escapeControls(url) + "\n";
    // One write of the whole line on an O_APPEND descriptor: lines never interleave.
    const int fd = ::open(logPath_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        logLine("browser: cannot write " + logPath_ + ": " + std::strerror(errno));
        return true;
    }
    const ssize_t written = ::write(fd, line.data(), line.size());
    if (written != static_cast<ssize_t>(line.size()))
        logLine("browser: cannot write " + logPath_ + ": " + (written < 0 ? std::strerror(errno) : "short write"));
    ::close(fd);
    return true;
}

}  // namespace tnd
