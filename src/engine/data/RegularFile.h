#pragma once

#include <cstdint>
#include <string>

#include "engine/data/DataStatus.h"

namespace tnd {

// The largest outside input we read whole: scripts, save codes, settings.
constexpr uint64_t kMaxOutsideInputBytes = 16ull << 20;

struct TextResult {
    std::string text;
    DataStatus status;
    bool ok() const { return status.ok(); }
};

// Reads a whole file of outside input, refusing at once what is not a plain
// file (a folder, a FIFO, a device such as /dev/zero) and what is larger
// than maxBytes, so that no input can hang the program or exhaust its
// memory. The file is opened without blocking and checked on the open
// descriptor, so a file swapped for a FIFO between the check and the read
// is refused too. Errors: NotFound, BadData (not a plain file, too large),
// Io; the message names the path.
TextResult readRegularFile(const std::string& path, uint64_t maxBytes = kMaxOutsideInputBytes);

}  // namespace tnd
