#pragma once

#include <cstdint>
#include <optional>

#include "engine/data/PosixFileSystem.h"

namespace tnd {

// A real file system (use it on a temporary folder) with faults switched on
// by tests: failing open, read, write, fsync, close and rename (errno EIO),
// short writes (each write takes at most shortWriteLimit bytes, which
// correct callers must handle by writing the rest), and a full disk (writes
// fail with ENOSPC once diskFullAfter bytes have been written in total).
// Faults hold until switched off; bytesWritten counts what was written.
class FaultyFileSystem : public PosixFileSystem {
public:
    bool failOpen = false;
    bool failOpenForWrite = false;  // only opens with O_WRONLY or O_RDWR fail
    bool failRead = false;
    bool failWrite = false;
    bool failFsync = false;
    bool failClose = false;  // the descriptor is still released
    bool failRename = false;
    std::optional<size_t> shortWriteLimit;
    std::optional<uint64_t> diskFullAfter;
    std::optional<uint64_t> reportedFreeSpace;  // replaces the measured figure

    uint64_t bytesWritten = 0;

    int open(const std::string& path, int flags, int mode = 0644) override;
    long read(int fd, void* buffer, size_t count) override;
    long write(int fd, const void* buffer, size_t count) override;
    int fsync(int fd) override;
    int close(int fd) override;
    int rename(const std::string& from, const std::string& to) override;
    std::optional<uint64_t> freeSpace(const std::string& path) override;
};

}  // namespace tnd
