#include "engine/data/Amf3Writer.h"

#include <cassert>
#include <cstring>

namespace tnd {

namespace {

enum Marker : uint8_t {
    kUndefined = 0x00,
    kInteger = 0x04,
    kDouble = 0x05,
    kString = 0x06,
    kArray = 0x09,
    kObject = 0x0A,
    kVectorInt = 0x0D,
    kVectorDouble = 0x0F,
};

constexpr int32_t kMinU29Int = -(1 << 28);
constexpr int32_t kMaxU29Int = (1 << 28) - 1;
[[maybe_unused]] constexpr size_t kMaxCount = (1u << 28) - 1;

}  // namespace

void Amf3Writer::write(const Value& value) {
    switch (value.kind()) {
    case Value::Kind::Absent:
        out.push_back(kUndefined);
        return;
    case Value::Kind::Int: {
        int32_t v = value.asInt();
        if (v < kMinU29Int || v > kMaxU29Int) {
            // AMF3 integers have 29 bits; larger ones travel as doubles.
            out.push_back(kDouble);
            writeDouble(v);
            return;
        }
        out.push_back(kInteger);
        writeU29(static_cast<uint32_t>(v) & 0x1FFFFFFFu);
        return;
    }
    case Value::Kind::Double:
        out.push_back(kDouble);
        writeDouble(value.asDouble());
        return;
    case Value::Kind::Text:
        out.push_back(kString);
        writeString(value.text());
        return;
    case Value::Kind::IntList:
        out.push_back(kVectorInt);
        writeCount(value.intList().size());
        out.push_back(0);  // not fixed-length
        for (int32_t v : value.intList()) writeInt32(v);
        return;
    case Value::Kind::DoubleList:
        out.push_back(kVectorDouble);
        writeCount(value.doubleList().size());
        out.push_back(0);
        for (double v : value.doubleList()) writeDouble(v);
        return;
    case Value::Kind::List:
        out.push_back(kArray);
        writeCount(value.list().size());
        writeString("");  // no named entries
        for (const Value& v : value.list()) write(v);
        return;
    case Value::Kind::Dict:
        writeDict(value.dict());
        return;
    }
}

void Amf3Writer::writeDict(const Value::Dict& dict) {
    out.push_back(kObject);
    if (anonymousTraitsSent) {
        writeU29(0x01);  // traits reference 0: the anonymous dynamic traits
    } else {
        writeU29(0x0B);  // inline traits, dynamic, no sealed members
        writeString("");  // anonymous: no class name
        anonymousTraitsSent = true;
    }
    for (const auto& [key, v] : dict) {
        // An empty name would end the member list early and absent values
        // read as missing keys anyway: both are left out.
        if (key.empty() || v.isAbsent()) continue;
        writeString(key);
        write(v);
    }
    writeString("");
}

void Amf3Writer::writeCount(size_t count) {
    assert(count <= kMaxCount && "AMF3 cannot hold more than 2^28-1 elements");
    writeU29(static_cast<uint32_t>(count << 1) | 1u);
}

void Amf3Writer::writeU29(uint32_t v) {
    if (v < 0x80) {
        out.push_back(static_cast<uint8_t>(v));
    } else if (v < 0x4000) {
        out.push_back(static_cast<uint8_t>((v >> 7) | 0x80));
        out.push_back(static_cast<uint8_t>(v & 0x7F));
    } else if (v < 0x200000) {
        out.push_back(static_cast<uint8_t>((v >> 14) | 0x80));
        out.push_back(static_cast<uint8_t>(((v >> 7) & 0x7F) | 0x80));
        out.push_back(static_cast<uint8_t>(v & 0x7F));
    } else {
        out.push_back(static_cast<uint8_t>((v >> 22) | 0x80));
        out.push_back(static_cast<uint8_t>(((v >> 15) & 0x7F) | 0x80));
        out.push_back(static_cast<uint8_t>(((v >> 8) & 0x7F) | 0x80));
        out.push_back(static_cast<uint8_t>(v & 0xFF));
    }
}

void Amf3Writer::writeDouble(double v) {
    uint64_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    for (int shift = 56; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(bits >> shift));
}

void Amf3Writer::writeInt32(int32_t v) {
    uint32_t u = static_cast<uint32_t>(v);
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(u >> shift));
}

void Amf3Writer::writeString(const std::string& s) {
    if (s.empty()) {
        out.push_back(0x01);
        return;
    }
    auto it = strings.find(s);
    if (it != strings.end()) {
        writeU29(it->second << 1);
        return;
    }
    assert(s.size() <= kMaxCount && "AMF3 strings hold at most 2^28-1 bytes");
    uint32_t index = static_cast<uint32_t>(strings.size());
    strings.emplace(s, index);
    writeU29(static_cast<uint32_t>(s.size() << 1) | 1u);
    out.insert(out.end(), s.begin(), s.end());
}

}  // namespace tnd
