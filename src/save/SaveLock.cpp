#include "save/SaveLock.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace tnd {

namespace {

bool processAlive(int pid) {
    return ::kill(pid, 0) == 0 || errno == EPERM;
}

}  // namespace

SaveLock::SaveLock(std::string folder) : path_(std::move(folder) + kFileName) {}

SaveLock::~SaveLock() { release(); }

bool SaveLock::acquire() {
    if (held_) return true;
    holder_ = 0;
    error_.clear();
    // Two rounds: the second follows the removal of a stale lock.
    for (int round = 0; round < 2; ++round) {
        int fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        if (fd >= 0) {
            std::string pid = std::to_string(::getpid()) + "\n";
            bool written = ::write(fd, pid.data(), pid.size()) == static_cast<long>(pid.size());
            bool closed = ::close(fd) == 0;
            if (written && closed) {
                held_ = true;
                return true;
            }
            error_ = path_ + ": cannot write the lock file";
            ::unlink(path_.c_str());
            return false;
        }
        if (errno != EEXIST) {
            error_ = path_ + ": " + std::strerror(errno);
            return false;
        }
        int pid = readHolder();
        if (pid > 0 && processAlive(pid)) {
            holder_ = pid;
            return false;
        }
        ::unlink(path_.c_str());
    }
    error_ = path_ + ": the lock file keeps coming back";
    return false;
}

void SaveLock::release() {
    if (!held_) return;
    held_ = false;
    if (readHolder() == ::getpid()) ::unlink(path_.c_str());
}

int SaveLock::readHolder() const {
    int fd = ::open(path_.c_str(), O_RDONLY);
    if (fd < 0) return 0;
    char text[16] = {};
    long got = ::read(fd, text, sizeof text - 1);
    ::close(fd);
    if (got <= 0) return 0;
    char* end = nullptr;
    long pid = std::strtol(text, &end, 10);
    if (end == text || pid <= 0 || pid > 1 << 30) return 0;
    return static_cast<int>(pid);
}

}  // namespace tnd
