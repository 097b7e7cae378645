#pragma once

#include "engine/data/Value.h"

namespace tnd {

// The checksum every stored copy of the record carries: the CRC-32 of the
// copy's canonical AMF3 form without the checksum key, as 8 hex digits under
// the store's key mfo_checksum. The copy stays a plain AMF3 dictionary, so
// an older reader still reads it; a copy from before checksums has no key.
class SaveChecksum {
public:
    enum class Check { Absent, Matches, Mismatch };

    // The checksum of a copy (the key itself left out).
    static std::string of(const Value& copy);
    // Sets the copy's checksum key for its present content.
    static void stamp(Value& copy);
    // Whether the copy's checksum key fits its content, and then drops the
    // key, so that the record never carries it.
    static Check checkAndStrip(Value& copy);
};

}  // namespace tnd
