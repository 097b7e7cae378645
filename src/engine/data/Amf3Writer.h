#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/data/Value.h"

namespace tnd {

// Writes one Value as AMF3 into a byte buffer (see Amf3 for the mapping).
// Keeps the string table and the traits of anonymous objects so that
// repeated keys and objects are written as references.
class Amf3Writer {
public:
    void write(const Value& value);
    std::vector<uint8_t> take() { return std::move(out); }

private:
    void writeU29(uint32_t v);
    void writeDouble(double v);
    void writeInt32(int32_t v);
    void writeString(const std::string& s);
    void writeDict(const Value::Dict& dict);
    void writeCount(size_t count);

    std::vector<uint8_t> out;
    std::map<std::string, uint32_t, std::less<>> strings;
    bool anonymousTraitsSent = false;
};

}  // namespace tnd
