#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/data/DataStatus.h"
#include "engine/data/Value.h"

namespace tnd {

// Reads one AMF3 value that fills a byte span (see Amf3 for what it accepts).
// Keeps the three reference tables of the format; every failure becomes an
// error status naming the byte offset, and reading stops at the first one.
class Amf3Reader {
public:
    explicit Amf3Reader(std::span<const uint8_t> bytes) : bytes(bytes) {}

    ValueResult read();

private:
    struct Traits {
        std::vector<std::string> sealed;
        bool dynamic = false;
    };
    struct Stored {
        Value value;
        uint64_t units = 0;
        bool complete = false;
    };

    bool readValue(Value& out, int depth);
    bool readU8(uint8_t& out);
    bool readU29(uint32_t& out);
    bool readDouble(double& out);
    bool readUInt32(uint32_t& out);
    bool readString(std::string& out);
    bool readArray(Value& out, int depth);
    bool readObject(Value& out, int depth);
    bool readTraits(uint32_t header, Traits& out);
    bool readIntVector(Value& out, bool isUnsigned);
    bool readDoubleVector(Value& out);
    bool readObjectVector(Value& out, int depth);
    // Reads a U29 header; for a reference copies the stored object into out
    // and sets isReference. Otherwise gives the inline count or flags.
    bool readHeaderOrReference(Value& out, uint32_t& header, bool& isReference);
    size_t beginObject();
    // The header of a vector: its length and its place among the objects
    // (or, for a reference, the value referred to, in out).
    bool readVectorStart(Value& out, uint32_t& count, size_t& index, bool& isReference);
    void finishObject(size_t index, const Value& value);
    bool spend(uint64_t units);
    bool needBytes(uint64_t count);
    bool fail(DataError error, const std::string& what);

    std::span<const uint8_t> bytes;
    size_t pos = 0;
    std::vector<std::string> strings;
    std::vector<Traits> traits;
    std::vector<Stored> objects;
    uint64_t unitsUsed = 0;
    DataStatus status;
};

}  // namespace tnd
