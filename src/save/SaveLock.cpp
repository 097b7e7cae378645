#include "save/SaveLock.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tnd {

namespace {

constexpr int kOpenFlags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY;

bool processAlive(int pid) { return ::kill(pid, 0) == 0 || errno == EPERM; }

// The live process id written in the lock file, 0 when there is none.
int readHolder(int fd) {
    char text[16] = {};
    long got = ::pread(fd, text, sizeof text - 1, 0);
    if (got <= 0) return 0;
    char* end = nullptr;
    long pid = std::strtol(text, &end, 10);
    if (end == text || pid <= 0 || pid > 1 << 30 || !processAlive(static_cast<int>(pid))) return 0;
    return static_cast<int>(pid);
}

// The holder writes its id just after taking the lock: give it a moment.
int waitForHolder(int fd) {
    for (int round = 0; round < 100; ++round) {
        if (int pid = readHolder(fd)) return pid;
        ::usleep(1000);
    }
    return 0;
}

bool plainFile(int fd) {
    struct stat info {};
    return ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

SaveLock::SaveLock(std::string folder) : path_(std::move(folder) + kFileName) {}

SaveLock::~SaveLock() { release(); }

bool SaveLock::acquire() {
    if (held_) return true;
    holder_ = 0;
    error_.clear();
    int fd = ::open(path_.c_str(), O_RDWR | O_CREAT | kOpenFlags, 0644);
    if (fd < 0) {
        error_ = path_ + ": " + std::strerror(errno);
        return false;
    }
    if (!plainFile(fd)) {
        ::close(fd);
        error_ = path_ + ": is not a plain file";
        return false;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        int err = errno;
        if (err == EWOULDBLOCK) holder_ = waitForHolder(fd);
        if (holder_ == 0)
            error_ = path_ + ": " + (err == EWOULDBLOCK ? "another process holds the lock" : std::strerror(err));
        ::close(fd);
        return false;
    }
    // The id only names the holder in another game's refusal: on a full disk
    // the lock holds without it, and the game plays on (it tells the player
    // that it cannot save).
    std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) == 0) {
        [[maybe_unused]] ssize_t written = ::pwrite(fd, pid.data(), pid.size(), 0);
    }
    fd_ = fd;
    held_ = true;
    return true;
}

void SaveLock::release() {
    if (!held_) return;
    held_ = false;
    // No stale id is left for a later reader (should it stay, readers check
    // that its process lives); closing releases the lock.
    [[maybe_unused]] int cleared = ::ftruncate(fd_, 0);
    ::close(fd_);
    fd_ = -1;
}

int SaveLock::holderOf(const std::string& folder) {
    int fd = ::open((folder + kFileName).c_str(), O_RDONLY | kOpenFlags);
    if (fd < 0) return 0;
    int holder = 0;
    if (plainFile(fd) && ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
        holder = waitForHolder(fd);
        if (holder == 0) holder = -1;
    }
    ::close(fd);
    return holder;
}

}  // namespace tnd
