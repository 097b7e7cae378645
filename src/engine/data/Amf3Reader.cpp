#include "engine/data/Amf3Reader.h"

#include <cstring>

namespace tnd {

namespace {

constexpr int kMaxDepth = 200;
constexpr uint64_t kMaxUnits = 1'000'000;

// How much of the decode budget a value uses: one per value, one per
// element of a typed list. References copy values, so copies count again.
uint64_t unitsOf(const Value& v) {
    switch (v.kind()) {
    case Value::Kind::IntList:
    case Value::Kind::DoubleList: return 1 + v.size();
    case Value::Kind::List: {
        uint64_t n = 1;
        for (const Value& e : v.list()) n += unitsOf(e);
        return n;
    }
    case Value::Kind::Dict: {
        uint64_t n = 1;
        for (const auto& entry : v.dict()) n += unitsOf(entry.second);
        return n;
    }
    default: return 1;
    }
}

}  // namespace

ValueResult Amf3Reader::read() {
    Value value;
    if (!readValue(value, 0)) return {Value(), status};
    if (pos != bytes.size()) {
        fail(DataError::BadData, std::to_string(bytes.size() - pos) + " bytes after the value");
        return {Value(), status};
    }
    return {std::move(value), DataStatus::success()};
}

bool Amf3Reader::fail(DataError error, const std::string& what) {
    status = DataStatus::failure(error, "AMF3: " + what + " at byte " + std::to_string(pos));
    return false;
}

bool Amf3Reader::needBytes(uint64_t count) {
    if (count <= bytes.size() - pos) return true;
    return fail(DataError::EndOfData, "data ends early");
}

bool Amf3Reader::spend(uint64_t units) {
    unitsUsed += units;
    if (unitsUsed <= kMaxUnits) return true;
    return fail(DataError::BadData, "too many values");
}

bool Amf3Reader::readU8(uint8_t& out) {
    if (!needBytes(1)) return false;
    out = bytes[pos++];
    return true;
}

bool Amf3Reader::readU29(uint32_t& out) {
    out = 0;
    for (int i = 0; i < 4; ++i) {
        uint8_t b = 0;
        if (!readU8(b)) return false;
        if (i == 3) {
            out = (out << 8) | b;
            return true;
        }
        out = (out << 7) | (b & 0x7F);
        if (!(b & 0x80)) return true;
    }
    return true;
}

bool Amf3Reader::readUInt32(uint32_t& out) {
    if (!needBytes(4)) return false;
    out = 0;
    for (int i = 0; i < 4; ++i) out = (out << 8) | bytes[pos++];
    return true;
}

bool Amf3Reader::readDouble(double& out) {
    if (!needBytes(8)) return false;
    uint64_t bits = 0;
    for (int i = 0; i < 8; ++i) bits = (bits << 8) | bytes[pos++];
    std::memcpy(&out, &bits, sizeof out);
    return true;
}

bool Amf3Reader::readString(std::string& out) {
    uint32_t header = 0;
    if (!readU29(header)) return false;
    if (!(header & 1)) {
        uint32_t index = header >> 1;
        if (index >= strings.size()) return fail(DataError::BadData, "string reference out of range");
        out = strings[index];
        return true;
    }
    uint32_t length = header >> 1;
    if (!needBytes(length)) return false;
    out.assign(reinterpret_cast<const char*>(bytes.data() + pos), length);
    pos += length;
    if (!out.empty()) strings.push_back(out);
    return true;
}

bool Amf3Reader::readValue(Value& out, int depth) {
    if (depth > kMaxDepth) return fail(DataError::BadData, "values nested too deeply");
    if (!spend(1)) return false;
    size_t markerPos = pos;
    uint8_t marker = 0;
    if (!readU8(marker)) return false;
    switch (marker) {
    case 0x00:  // undefined
    case 0x01:  // null
        out = Value();
        return true;
    case 0x02: out = Value(0); return true;
    case 0x03: out = Value(1); return true;
    case 0x04: {
        uint32_t u = 0;
        if (!readU29(u)) return false;
        // 29-bit two's complement.
        int32_t v = (u & 0x10000000u) ? static_cast<int32_t>(u | 0xE0000000u) : static_cast<int32_t>(u);
        out = Value(v);
        return true;
    }
    case 0x05: {
        double d = 0;
        if (!readDouble(d)) return false;
        out = Value(d);
        return true;
    }
    case 0x06: {
        std::string s;
        if (!readString(s)) return false;
        out = Value(std::move(s));
        return true;
    }
    case 0x09: return readArray(out, depth);
    case 0x0A: return readObject(out, depth);
    case 0x0D: return readIntVector(out, false);
    case 0x0E: return readIntVector(out, true);
    case 0x0F: return readDoubleVector(out);
    case 0x10: return readObjectVector(out, depth);
    default:
        pos = markerPos;
        return fail(DataError::BadData, "unsupported type marker " + std::to_string(marker));
    }
}

bool Amf3Reader::readHeaderOrReference(Value& out, uint32_t& header, bool& isReference) {
    if (!readU29(header)) return false;
    isReference = !(header & 1);
    if (!isReference) return true;
    uint32_t index = header >> 1;
    if (index >= objects.size()) return fail(DataError::BadData, "object reference out of range");
    const Stored& stored = objects[index];
    if (!stored.complete) return fail(DataError::BadData, "cyclic object reference");
    if (!spend(stored.units)) return false;
    out = stored.value;
    return true;
}

size_t Amf3Reader::beginObject() {
    objects.push_back({});
    return objects.size() - 1;
}

void Amf3Reader::finishObject(size_t index, const Value& value) {
    uint64_t units = unitsOf(value);
    // The table holds a copy; it counts against the budget like any copy.
    if (!spend(units)) return;
    objects[index] = {value, units, true};
}

bool Amf3Reader::readArray(Value& out, int depth) {
    uint32_t header = 0;
    bool isReference = false;
    if (!readHeaderOrReference(out, header, isReference)) return false;
    if (isReference) return true;
    uint32_t dense = header >> 1;
    size_t index = beginObject();
    Value::Dict named;
    for (;;) {
        std::string key;
        if (!readString(key)) return false;
        if (key.empty()) break;
        Value v;
        if (!readValue(v, depth + 1)) return false;
        if (!v.isAbsent()) named[key] = std::move(v);
    }
    if (!needBytes(dense)) return false;  // every element takes a byte at least
    Value::List elements(dense);
    for (Value& element : elements)
        if (!readValue(element, depth + 1)) return false;
    if (named.empty()) {
        out = Value(std::move(elements));
    } else {
        for (size_t i = 0; i < elements.size(); ++i)
            if (!elements[i].isAbsent()) named[std::to_string(i)] = std::move(elements[i]);
        out = Value(std::move(named));
    }
    finishObject(index, out);
    return status.ok();
}

bool Amf3Reader::readTraits(uint32_t header, Traits& out) {
    if (!(header & 2)) {
        uint32_t index = header >> 2;
        if (index >= traits.size()) return fail(DataError::BadData, "traits reference out of range");
        out = traits[index];
        return true;
    }
    if (header & 4) return fail(DataError::BadData, "externalizable objects are not supported");
    out.dynamic = (header & 8) != 0;
    uint32_t sealedCount = header >> 4;
    std::string className;
    if (!readString(className)) return false;
    if (!className.empty()) return fail(DataError::BadData, "typed object \"" + className + "\" is not supported");
    if (!needBytes(sealedCount)) return false;
    out.sealed.resize(sealedCount);
    for (std::string& name : out.sealed)
        if (!readString(name)) return false;
    traits.push_back(out);
    return true;
}

bool Amf3Reader::readObject(Value& out, int depth) {
    uint32_t header = 0;
    bool isReference = false;
    if (!readHeaderOrReference(out, header, isReference)) return false;
    if (isReference) return true;
    Traits t;
    if (!readTraits(header, t)) return false;
    size_t index = beginObject();
    Value::Dict members;
    for (const std::string& name : t.sealed) {
        Value v;
        if (!readValue(v, depth + 1)) return false;
        // A member without a name cannot be written back: leave it out.
        if (!v.isAbsent() && !name.empty()) members[name] = std::move(v);
    }
    while (t.dynamic) {
        std::string key;
        if (!readString(key)) return false;
        if (key.empty()) break;
        Value v;
        if (!readValue(v, depth + 1)) return false;
        if (v.isAbsent())
            members.erase(key);
        else
            members[key] = std::move(v);
    }
    out = Value(std::move(members));
    finishObject(index, out);
    return status.ok();
}

bool Amf3Reader::readVectorStart(Value& out, uint32_t& count, size_t& index, bool& isReference) {
    uint32_t header = 0;
    if (!readHeaderOrReference(out, header, isReference)) return false;
    if (isReference) return true;
    count = header >> 1;
    index = beginObject();
    uint8_t fixedLength = 0;  // whether the vector had a fixed length: nothing to keep
    return readU8(fixedLength);
}

bool Amf3Reader::readIntVector(Value& out, bool isUnsigned) {
    uint32_t count = 0;
    size_t index = 0;
    bool isReference = false;
    if (!readVectorStart(out, count, index, isReference)) return false;
    if (isReference) return true;
    if (!needBytes(uint64_t(count) * 4) || !spend(count)) return false;
    Value::IntList ints;
    ints.reserve(count);
    bool fits = true;
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t u = 0;
        readUInt32(u);
        if (isUnsigned && u > 0x7FFFFFFFu) fits = false;
        ints.push_back(static_cast<int32_t>(u));
    }
    if (fits) {
        out = Value(std::move(ints));
    } else {
        // Vector.<uint> values above 2^31-1 are kept exactly as doubles.
        Value::DoubleList doubles;
        doubles.reserve(count);
        for (int32_t v : ints) doubles.push_back(static_cast<double>(static_cast<uint32_t>(v)));
        out = Value(std::move(doubles));
    }
    finishObject(index, out);
    return status.ok();
}

bool Amf3Reader::readDoubleVector(Value& out) {
    uint32_t count = 0;
    size_t index = 0;
    bool isReference = false;
    if (!readVectorStart(out, count, index, isReference)) return false;
    if (isReference) return true;
    if (!needBytes(uint64_t(count) * 8) || !spend(count)) return false;
    Value::DoubleList doubles(count);
    for (double& d : doubles) readDouble(d);
    out = Value(std::move(doubles));
    finishObject(index, out);
    return status.ok();
}

bool Amf3Reader::readObjectVector(Value& out, int depth) {
    uint32_t count = 0;
    size_t index = 0;
    bool isReference = false;
    if (!readVectorStart(out, count, index, isReference)) return false;
    if (isReference) return true;
    std::string typeName;
    if (!readString(typeName)) return false;
    if (!typeName.empty() && typeName != "*")
        return fail(DataError::BadData, "Vector.<" + typeName + "> is not supported");
    if (!needBytes(count)) return false;
    Value::List elements(count);
    for (Value& element : elements)
        if (!readValue(element, depth + 1)) return false;
    out = Value(std::move(elements));
    finishObject(index, out);
    return status.ok();
}

}  // namespace tnd
