#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include <sys/stat.h>

namespace tnd {

// The few POSIX file operations that application storage needs, behind an
// interface so that tests can inject faults (see FaultyFileSystem). Every
// call mirrors its POSIX namesake: -1 on failure with errno set.
class FileSystem {
public:
    virtual ~FileSystem() = default;

    virtual int open(const std::string& path, int flags, int mode = 0644) = 0;
    virtual long read(int fd, void* buffer, size_t count) = 0;
    virtual long write(int fd, const void* buffer, size_t count) = 0;
    virtual int fsync(int fd) = 0;
    virtual int close(int fd) = 0;
    virtual int fstat(int fd, struct stat& info) = 0;
    virtual int rename(const std::string& from, const std::string& to) = 0;
    virtual int unlink(const std::string& path) = 0;
    // 0 and the modification time in milliseconds since 1970, or -1.
    virtual int modificationTime(const std::string& path, double& millis) = 0;
    // 0 and the size in bytes, or -1.
    virtual int fileSize(const std::string& path, uint64_t& bytes) = 0;
    // Bytes free for an unprivileged user on the file system of path.
    virtual std::optional<uint64_t> freeSpace(const std::string& path) = 0;
};

}  // namespace tnd
