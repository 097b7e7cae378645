#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/data/DataStatus.h"
#include "engine/data/Value.h"

namespace tnd {

// The save record as a text code that a player can keep or pass on:
// "TNDSAVE1:" + the record's AMF3 bytes in base64 + ":" + the CRC-32 of
// those bytes in 8 hex digits. Decoding refuses a code that is cut short,
// altered or not a record, with a message that says which.
class SaveCode {
public:
    static std::string encode(const Value& record);
    // The code of AMF3 bytes as they are, with their checksum (encode is
    // wrap of the record's bytes); lets a tester or fuzzer reach what lies
    // behind the checksum.
    static std::string wrap(const std::vector<uint8_t>& bytes);
    static ValueResult decode(const std::string& code);
};

}  // namespace tnd
