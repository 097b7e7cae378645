/*
 * Turns a record into one line of printable text and back. The CRC-32 is taken over the raw AMF3
 * bytes, not over the base64 text. Decoding stops at the first test that fails, in the order
 * prefix, checksum field, base64, CRC, AMF3, dictionary kind, and each refusal carries an empty
 * value with BadData.
 */
#include "save/SaveCode.h"

#include <cstdio>
#include <cstring>

#include "engine/data/Amf3.h"
#include "engine/data/Crc32.h"

namespace tnd {

namespace {

constexpr const char* kPrefix = "TNDSAVE1:";
constexpr const char* kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string hex8(uint32_t v) {
    char text[9];
    std::snprintf(text, sizeof text, "%08x", v);
    return text;
}

// Three bytes give four characters, and a short last group is padded. The single byte 0x4D makes n
// 0x4D0000, whose top two six-bit parts are 19 and 16, so the result is "TQ==".
std::string base64(const std::vector<uint8_t>& bytes) {
    std::string out;
    for (size_t i = 0; i < bytes.size(); i += 3) {
        uint32_t n = bytes[i] << 16;
        if (i + 1 < bytes.size()) n |= bytes[i + 1] << 8;
        if (i + 2 < bytes.size()) n |= bytes[i + 2];
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += i + 1 < bytes.size() ? kAlphabet[(n >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? kAlphabet[n & 63] : '=';
    }
    return out;
}

// Strict base64: whole groups of four, padding only at the end.
bool unbase64(const std::string& text, std::vector<uint8_t>& out) {
    if (text.size() % 4 != 0) return false;
    for (size_t i = 0; i < text.size(); i += 4) {
        uint32_t n = 0;
        int pad = 0;
        for (size_t k = 0; k < 4; ++k) {
            char c = text[i + k];
            // strchr also finds the alphabet's terminating zero, which would give index 64, so a
            // zero character is ruled out first.
            const char* at = c ? std::strchr(kAlphabet, c) : nullptr;
            // One byte needs two characters, so padding can only be the third or fourth.
            if (c == '=' && i + 4 == text.size() && k >= 2) {
                ++pad;
                n <<= 6;
                continue;
            }
            // A set pad refuses a letter after the padding, as in "TQ=A".
            if (!at || pad) return false;
            n = (n << 6) | static_cast<uint32_t>(at - kAlphabet);
        }
        out.push_back(static_cast<uint8_t>(n >> 16));
        if (pad < 2) out.push_back(static_cast<uint8_t>(n >> 8));
        if (pad < 1) out.push_back(static_cast<uint8_t>(n));
    }
    return true;
}

ValueResult refused(const std::string& why) {
    return {Value(), DataStatus::failure(DataError::BadData, "the save code " + why)};
}

}  // namespace

std::string SaveCode::encode(const Value& record) { return wrap(Amf3::encode(record)); }

std::string SaveCode::wrap(const std::vector<uint8_t>& bytes) {
    return kPrefix + base64(bytes) + ":" + hex8(crc32(bytes));
}

ValueResult SaveCode::decode(const std::string& code) {
    size_t begin = code.find_first_not_of(" \t\r\n");
    size_t end = code.find_last_not_of(" \t\r\n");
    std::string text = begin == std::string::npos ? "" : code.substr(begin, end - begin + 1);
    if (text.rfind(kPrefix, 0) != 0) return refused("does not start with TNDSAVE1: (not a save code)");
    // If the second colon is lost, this finds the prefix's own at index 8, below the prefix length
    // of 9, and the code is refused.
    size_t split = text.rfind(':');
    if (split < std::string(kPrefix).size() || text.size() - split - 1 != 8)
        return refused("has no checksum at its end (cut short?)");
    std::vector<uint8_t> bytes;
    std::string payload = text.substr(std::string(kPrefix).size(), split - std::string(kPrefix).size());
    if (!unbase64(payload, bytes)) return refused("is damaged or cut short (bad characters or length)");
    // The digits are compared as text, so upper-case ones do not match.
    if (hex8(crc32(bytes)) != text.substr(split + 1)) return refused("was altered or cut short (checksum mismatch)");
    ValueResult decoded = Amf3::decode(bytes);
    if (!decoded.ok()) return refused("holds no readable record: " + decoded.status.message);
    if (decoded.value.kind() != Value::Kind::Dict) return refused("holds no save record");
    return decoded;
}

}  // namespace tnd
