#include "engine/data/FolderStorage.h"

#include <fcntl.h>

#include <cerrno>
#include <cstring>
#include <ctime>

#include "engine/data/Amf3.h"
#include "engine/data/RegularFile.h"

namespace tnd {

namespace {

DataStatus osFailure(const std::string& what, const std::string& path, int err) {
    DataError error = err == ENOSPC ? DataError::NoSpace : DataError::Io;
    return DataStatus::failure(error, path + ": " + what + ": " + std::strerror(err));
}

}  // namespace

FolderStorage::FolderStorage(std::string folder, FileSystem& fs) : folderPath(std::move(folder)), fs(fs) {
    if (!folderPath.empty() && folderPath.back() != '/') folderPath += '/';
}

std::string FolderStorage::pathOf(const std::string& name) const { return folderPath + name; }

bool FolderStorage::isPlainName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

DataStatus FolderStorage::checkName(const std::string& name) const {
    if (!isPlainName(name))
        return DataStatus::failure(DataError::BadData, "\"" + name + "\" is not a plain file name");
    return DataStatus::success();
}

bool FolderStorage::exists(const std::string& name) {
    double millis = 0;
    return checkName(name).ok() && fs.modificationTime(pathOf(name), millis) == 0;
}

BytesResult FolderStorage::readBytes(const std::string& name) {
    BytesResult result;
    result.status = checkName(name);
    if (!result.ok()) return result;
    std::string path = pathOf(name);
    // O_NONBLOCK: a FIFO in the file's place must not wait for a writer.
    int fd = fs.open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        int err = errno;
        if (err == ENOENT) result.status = DataStatus::failure(DataError::NotFound, path + ": no such file");
        else result.status = osFailure("cannot open", path, err);
        return result;
    }
    struct stat info {};
    if (fs.fstat(fd, info) != 0) {
        result.status = osFailure("cannot inspect", path, errno);
    } else if (!S_ISREG(info.st_mode)) {
        result.status = DataStatus::failure(DataError::NotAFile,
                                            path + (S_ISDIR(info.st_mode) ? ": is a folder" : ": is not a plain file"));
    }
    uint8_t chunk[8192];
    while (result.ok()) {
        long n = fs.read(fd, chunk, sizeof chunk);
        if (n < 0) {
            result.status = osFailure("cannot read", path, errno);
            break;
        }
        if (n == 0) break;
        result.bytes.insert(result.bytes.end(), chunk, chunk + n);
        if (result.bytes.size() > kMaxOutsideInputBytes)
            result.status = DataStatus::failure(DataError::BadData, path + ": file too large");
    }
    if (fs.close(fd) != 0 && result.ok())
        result.status = DataStatus::failure(DataError::CloseFailed, path + ": cannot close: " + std::strerror(errno));
    if (!result.ok() && result.status.error != DataError::CloseFailed) result.bytes.clear();
    return result;
}

DataStatus FolderStorage::writeBytes(const std::string& name, std::span<const uint8_t> bytes) {
    DataStatus nameStatus = checkName(name);
    if (!nameStatus.ok()) return nameStatus;
    std::string path = pathOf(name);
    std::string temp = folderPath + "." + name + ".tmp";
    int fd = fs.open(temp, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return osFailure("cannot create", temp, errno);

    DataStatus status;
    size_t done = 0;
    while (done < bytes.size() && status.ok()) {
        long n = fs.write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) status = osFailure("cannot write", temp, errno);
        else if (n == 0) status = DataStatus::failure(DataError::Io, temp + ": write made no progress");
        else done += static_cast<size_t>(n);
    }
    if (status.ok() && fs.fsync(fd) != 0) status = osFailure("cannot sync", temp, errno);
    if (fs.close(fd) != 0 && status.ok())
        status = DataStatus::failure(DataError::CloseFailed, temp + ": cannot close: " + std::strerror(errno));
    if (status.ok() && fs.rename(temp, path) != 0) {
        int err = errno;
        status = err == EISDIR ? DataStatus::failure(DataError::NotAFile, path + ": cannot rename over: is a folder")
                               : osFailure("cannot rename over", path, err);
    }
    if (!status.ok()) {
        fs.unlink(temp);
        return status;
    }
    return syncFolder();
}

DataStatus FolderStorage::syncFolder() {
    int dirFd = fs.open(folderPath, O_RDONLY | O_DIRECTORY);
    if (dirFd < 0) return osFailure("cannot open folder to sync", folderPath, errno);
    int syncResult = fs.fsync(dirFd);
    int syncErr = errno;
    fs.close(dirFd);
    if (syncResult != 0 && syncErr != EINVAL) return osFailure("cannot sync folder", folderPath, syncErr);
    return DataStatus::success();
}

ValueResult FolderStorage::readValue(const std::string& name) {
    BytesResult read = readBytes(name);
    if (!read.ok() && read.status.error != DataError::CloseFailed) return {Value(), read.status};
    if (read.bytes.empty())
        return {Value(), DataStatus::failure(DataError::EndOfData, pathOf(name) + ": empty file")};
    ValueResult decoded = Amf3::decode(read.bytes);
    if (!decoded.ok()) {
        decoded.status.message = pathOf(name) + ": " + decoded.status.message;
        return decoded;
    }
    decoded.status = read.status;
    return decoded;
}

DataStatus FolderStorage::writeValue(const std::string& name, const Value& value) {
    return writeBytes(name, Amf3::encode(value));
}

Int32Result FolderStorage::readInt32BE(const std::string& name) {
    BytesResult read = readBytes(name);
    if (!read.ok() && read.status.error != DataError::CloseFailed) return {0, read.status};
    if (read.bytes.size() < 4)
        return {0, DataStatus::failure(DataError::EndOfData, pathOf(name) + ": fewer than 4 bytes")};
    uint32_t u = (uint32_t(read.bytes[0]) << 24) | (uint32_t(read.bytes[1]) << 16) | (uint32_t(read.bytes[2]) << 8) |
                 uint32_t(read.bytes[3]);
    return {static_cast<int32_t>(u), read.status};
}

DataStatus FolderStorage::writeInt32BE(const std::string& name, int32_t value) {
    uint32_t u = static_cast<uint32_t>(value);
    uint8_t bytes[4] = {uint8_t(u >> 24), uint8_t(u >> 16), uint8_t(u >> 8), uint8_t(u)};
    return writeBytes(name, bytes);
}

std::optional<double> FolderStorage::modificationTime(const std::string& name) {
    double millis = 0;
    if (!checkName(name).ok() || fs.modificationTime(pathOf(name), millis) != 0) return std::nullopt;
    return millis;
}

std::optional<uint64_t> FolderStorage::freeSpace() { return fs.freeSpace(folderPath); }

std::optional<uint64_t> FolderStorage::fileSize(const std::string& name) {
    uint64_t bytes = 0;
    if (!checkName(name).ok() || fs.fileSize(pathOf(name), bytes) != 0) return std::nullopt;
    return bytes;
}

DataStatus FolderStorage::remove(const std::string& name) {
    DataStatus nameStatus = checkName(name);
    if (!nameStatus.ok()) return nameStatus;
    std::string path = pathOf(name);
    if (fs.unlink(path) != 0 && errno != ENOENT) return osFailure("cannot delete", path, errno);
    return DataStatus::success();
}

std::string FolderStorage::asideName(FileSystem& fs, const std::string& folder, const std::string& name) {
    std::string base = name + ".damaged-" + std::to_string(static_cast<long long>(std::time(nullptr)));
    std::string candidate = base;
    double millis = 0;
    for (int n = 2; fs.modificationTime(folder + candidate, millis) == 0; ++n) candidate = base + "-" + std::to_string(n);
    return candidate;
}

NameResult FolderStorage::setAside(const std::string& name) {
    DataStatus nameStatus = checkName(name);
    if (!nameStatus.ok()) return {"", nameStatus};
    std::string kept = asideName(fs, folderPath, name);
    if (fs.rename(pathOf(name), pathOf(kept)) != 0) return {"", osFailure("cannot move aside", pathOf(name), errno)};
    // The file is kept either way; a folder that cannot be synced only
    // makes the new name less durable.
    syncFolder();
    return {kept, DataStatus::success()};
}

}  // namespace tnd
