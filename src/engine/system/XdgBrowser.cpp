#include "engine/system/XdgBrowser.h"

#include "engine/data/Log.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>

extern char** environ;

namespace tnd {

XdgBrowser::~XdgBrowser() { reap(); }

bool XdgBrowser::open(const std::string& url) {
    reap();
    if (!acceptable(url)) {
        logLine("browser: refused an address that is not a plain http or https address");
        return false;
    }
    posix_spawn_file_actions_t actions;
    if (posix_spawn_file_actions_init(&actions) != 0) return true;
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::string program = "xdg-open";
    std::string address = url;
    char* argv[] = {program.data(), address.data(), nullptr};
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, "xdg-open", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // A browser that cannot start is a missing feature, not an error.
    if (rc != 0) {
        logLine("browser: xdg-open could not start (error " + std::to_string(rc) + ")");
        return true;
    }
    children_.push_back(pid);
    return true;
}

void XdgBrowser::reap() {
    std::erase_if(children_, [](pid_t pid) {
        int status = 0;
        pid_t r = waitpid(pid, &status, WNOHANG);
        return r == pid || r < 0;
    });
}

}  // namespace tnd
