#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/data/Value.h"

namespace tnd {

// What went wrong in a data operation, in the classes a caller acts on:
// the save store maps them to its own error types.
enum class DataError {
    None,
    NotFound,   // no such file or store
    EndOfData,  // the content ended before the value did
    Io,         // the file system failed (open, read, write, sync, close, rename)
    NoSpace,    // the disk is full
    BadData,    // the content is not a value we read (garbage, bad name)
    Busy,       // another connection holds the database
    CloseFailed,  // a file could not be closed; a read still gives its value
    NotAFile,   // a folder, FIFO or device stands where a plain file belongs
};

const char* dataErrorName(DataError error);

// The outcome of an operation: ok, or an error class with a message that
// names the file and the cause. Services return these and never throw.
struct DataStatus {
    DataError error = DataError::None;
    std::string message;

    bool ok() const { return error == DataError::None; }
    static DataStatus success() { return {}; }
    static DataStatus failure(DataError error, std::string message) { return {error, std::move(message)}; }
};

struct ValueResult {
    Value value;
    DataStatus status;
    bool ok() const { return status.ok(); }
};

struct BytesResult {
    std::vector<uint8_t> bytes;
    DataStatus status;
    bool ok() const { return status.ok(); }
};

struct NameResult {
    std::string name;
    DataStatus status;
    bool ok() const { return status.ok(); }
};

struct Int32Result {
    int32_t value = 0;
    DataStatus status;
    bool ok() const { return status.ok(); }
};

}  // namespace tnd
