#pragma once

#include "engine/data/FileSystem.h"

namespace tnd {

// The real file system, straight through to POSIX calls.
class PosixFileSystem : public FileSystem {
public:
    int open(const std::string& path, int flags, int mode = 0644) override;
    long read(int fd, void* buffer, size_t count) override;
    long write(int fd, const void* buffer, size_t count) override;
    int fsync(int fd) override;
    int close(int fd) override;
    int fstat(int fd, struct stat& info) override;
    int rename(const std::string& from, const std::string& to) override;
    int unlink(const std::string& path) override;
    int modificationTime(const std::string& path, double& millis) override;
    int fileSize(const std::string& path, uint64_t& bytes) override;
    std::optional<uint64_t> freeSpace(const std::string& path) override;

    // One shared instance for the game.
    static PosixFileSystem& instance();
};

}  // namespace tnd
