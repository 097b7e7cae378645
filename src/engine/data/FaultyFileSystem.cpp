#include "engine/data/FaultyFileSystem.h"

#include <fcntl.h>

#include <algorithm>
#include <cerrno>

namespace tnd {

int FaultyFileSystem::open(const std::string& path, int flags, int mode) {
    bool forWrite = (flags & O_ACCMODE) != O_RDONLY;
    if (failOpen || (failOpenForWrite && forWrite)) {
        errno = EIO;
        return -1;
    }
    return PosixFileSystem::open(path, flags, mode);
}

long FaultyFileSystem::read(int fd, void* buffer, size_t count) {
    if (failRead) {
        errno = EIO;
        return -1;
    }
    return PosixFileSystem::read(fd, buffer, count);
}

long FaultyFileSystem::write(int fd, const void* buffer, size_t count) {
    if (failWrite) {
        errno = EIO;
        return -1;
    }
    if (shortWriteLimit) count = std::min(count, *shortWriteLimit);
    if (diskFullAfter) {
        uint64_t room = *diskFullAfter > bytesWritten ? *diskFullAfter - bytesWritten : 0;
        if (room == 0) {
            errno = ENOSPC;
            return -1;
        }
        count = static_cast<size_t>(std::min<uint64_t>(count, room));
    }
    long n = PosixFileSystem::write(fd, buffer, count);
    if (n > 0) bytesWritten += static_cast<uint64_t>(n);
    return n;
}

int FaultyFileSystem::fsync(int fd) {
    if (failFsync) {
        errno = EIO;
        return -1;
    }
    return PosixFileSystem::fsync(fd);
}

int FaultyFileSystem::close(int fd) {
    int result = PosixFileSystem::close(fd);
    if (failClose) {
        errno = EIO;
        return -1;
    }
    return result;
}

int FaultyFileSystem::rename(const std::string& from, const std::string& to) {
    if (failRename) {
        errno = EIO;
        return -1;
    }
    return PosixFileSystem::rename(from, to);
}

std::optional<uint64_t> FaultyFileSystem::freeSpace(const std::string& path) {
    if (reportedFreeSpace) return reportedFreeSpace;
    return PosixFileSystem::freeSpace(path);
}

}  // namespace tnd
