#include "engine/data/RegularFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tnd {

namespace {

TextResult failure(DataError error, const std::string& path, const std::string& why) {
    return {{}, DataStatus::failure(error, path + ": " + why)};
}

}  // namespace

TextResult readRegularFile(const std::string& path, uint64_t maxBytes) {
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        const int err = errno;
        return failure(err == ENOENT ? DataError::NotFound : DataError::Io, path, std::strerror(err));
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        const int err = errno;
        ::close(fd);
        return failure(DataError::Io, path, std::strerror(err));
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        return failure(DataError::BadData, path, S_ISDIR(info.st_mode) ? "is a folder, not a file" : "is not a plain file");
    }
    if (static_cast<uint64_t>(info.st_size) > maxBytes) {
        ::close(fd);
        return failure(DataError::BadData, path,
                       "is larger than " + std::to_string(maxBytes) + " bytes (" + std::to_string(info.st_size) + ")");
    }
    TextResult result;
    result.text.resize(static_cast<size_t>(info.st_size));
    size_t got = 0;
    // Read one byte past the size seen, to notice a file that grew meanwhile.
    char probe = 0;
    while (true) {
        char* into = got < result.text.size() ? result.text.data() + got : &probe;
        const size_t want = got < result.text.size() ? result.text.size() - got : 1;
        const ssize_t n = ::read(fd, into, want);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int err = errno;
            ::close(fd);
            return failure(DataError::Io, path, std::strerror(err));
        }
        if (n == 0) break;
        if (got >= result.text.size()) {
            ::close(fd);
            return failure(DataError::BadData, path, "grew while it was read");
        }
        got += static_cast<size_t>(n);
    }
    ::close(fd);
    result.text.resize(got);
    return result;
}

}  // namespace tnd
