#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/data/DataStatus.h"
#include "engine/data/Value.h"

namespace tnd {

// Application-storage files: named files directly in the data folder, each
// holding one serialised value (AMF3) or one 32-bit big-endian integer.
// Every write replaces the file atomically: a crash leaves the old content
// or the new one, never part of either. Errors come back as values.
// A name is a plain file name: not empty, no '/', not "." or "..".
class AppStorage {
public:
    virtual ~AppStorage() = default;

    virtual bool exists(const std::string& name) = 0;
    // NotFound for a missing file, EndOfData for content cut short, Io for a
    // failing file system, BadData for content that is not one whole value
    // (bytes after the value included) or is larger than 16 MB, NotAFile for
    // a folder, FIFO or device (read without waiting for a writer),
    // CloseFailed (with the value read) when only closing the file failed.
    // A failed write leaves the old file as it was: Io, NoSpace, NotAFile
    // when a folder stands in the file's place, or CloseFailed when the new
    // content could not be closed.
    virtual ValueResult readValue(const std::string& name) = 0;
    virtual DataStatus writeValue(const std::string& name, const Value& value) = 0;
    virtual Int32Result readInt32BE(const std::string& name) = 0;
    virtual DataStatus writeInt32BE(const std::string& name, int32_t value) = 0;
    // Milliseconds since 1970, or nothing when the file is missing.
    virtual std::optional<double> modificationTime(const std::string& name) = 0;
    // Free bytes of the storage, or nothing when it cannot be measured.
    virtual std::optional<uint64_t> freeSpace() = 0;
    // Size in bytes of a file, or nothing when it is missing.
    virtual std::optional<uint64_t> fileSize(const std::string& name) = 0;
    // Deleting a missing file is a success.
    virtual DataStatus remove(const std::string& name) = 0;
    // Renames a file (or whatever stands under its name) to an unused name
    // name + ".damaged-<seconds since 1970>", so that it is kept but out of
    // the way; gives that name.
    virtual NameResult setAside(const std::string& name) = 0;
};

}  // namespace tnd
