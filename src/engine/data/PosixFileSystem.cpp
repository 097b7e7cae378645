#include "engine/data/PosixFileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>

namespace tnd {

int PosixFileSystem::open(const std::string& path, int flags, int mode) {
    int fd = 0;
    do {
        fd = ::open(path.c_str(), flags | O_CLOEXEC, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

long PosixFileSystem::read(int fd, void* buffer, size_t count) {
    ssize_t n = 0;
    do {
        n = ::read(fd, buffer, count);
    } while (n < 0 && errno == EINTR);
    return static_cast<long>(n);
}

long PosixFileSystem::write(int fd, const void* buffer, size_t count) {
    ssize_t n = 0;
    do {
        n = ::write(fd, buffer, count);
    } while (n < 0 && errno == EINTR);
    return static_cast<long>(n);
}

int PosixFileSystem::fsync(int fd) { return ::fsync(fd); }

int PosixFileSystem::close(int fd) { return ::close(fd); }

int PosixFileSystem::fstat(int fd, struct stat& info) { return ::fstat(fd, &info); }

int PosixFileSystem::rename(const std::string& from, const std::string& to) {
    return ::rename(from.c_str(), to.c_str());
}

int PosixFileSystem::unlink(const std::string& path) { return ::unlink(path.c_str()); }

int PosixFileSystem::modificationTime(const std::string& path, double& millis) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return -1;
    millis = static_cast<double>(st.st_mtim.tv_sec) * 1000.0 + static_cast<double>(st.st_mtim.tv_nsec / 1000000);
    return 0;
}

int PosixFileSystem::fileSize(const std::string& path, uint64_t& bytes) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return -1;
    bytes = static_cast<uint64_t>(st.st_size);
    return 0;
}

std::optional<uint64_t> PosixFileSystem::freeSpace(const std::string& path) {
    struct statvfs st {};
    if (::statvfs(path.c_str(), &st) != 0) return std::nullopt;
    return static_cast<uint64_t>(st.f_bavail) * static_cast<uint64_t>(st.f_frsize);
}

PosixFileSystem& PosixFileSystem::instance() {
    static PosixFileSystem fs;
    return fs;
}

}  // namespace tnd
