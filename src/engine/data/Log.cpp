#include "engine/data/Log.h"

#include <cstdio>

namespace tnd {

namespace {

bool verboseOn = false;
std::function<void(const std::string&)> lineSink;

void emit(const std::string& line) {
    const std::string safe = escapeControls(line);
    if (lineSink) {
        lineSink(safe);
        return;
    }
    std::fprintf(stderr, "%s\n", safe.c_str());
}

void appendEscape(std::string& out, const char* prefix, unsigned value, int digits) {
    static const char hex[] = "0123456789abcdef";
    out += prefix;
    for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4) out += hex[(value >> shift) & 0xf];
}

bool continuation(unsigned char c) { return (c & 0xc0) == 0x80; }

// The length of the valid UTF-8 sequence that starts at text[i] (2 to 4
// bytes), or 0 when the bytes there are not one.
size_t sequenceLength(std::string_view text, size_t i) {
    const auto at = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = at(i);
    size_t length = 0;
    unsigned char low = 0x80, high = 0xbf;  // the allowed range of the second byte
    if (lead >= 0xc2 && lead <= 0xdf) length = 2;
    else if (lead >= 0xe0 && lead <= 0xef) length = 3;
    else if (lead >= 0xf0 && lead <= 0xf4) length = 4;
    else return 0;
    if (lead == 0xe0) low = 0xa0;   // overlong
    if (lead == 0xed) high = 0x9f;  // surrogates
    if (lead == 0xf0) low = 0x90;   // overlong
    if (lead == 0xf4) high = 0x8f;  // above U+10FFFF
    if (i + length > text.size()) return 0;
    if (at(i + 1) < low || at(i + 1) > high) return 0;
    for (size_t k = 2; k < length; ++k)
        if (!continuation(at(i + k))) return 0;
    return length;
}

}  // namespace

void Log::setVerbose(bool on) { verboseOn = on; }

bool Log::verbose() { return verboseOn; }

void Log::setSink(std::function<void(const std::string&)> sink) { lineSink = std::move(sink); }

void logLine(const std::string& line) { emit(line); }

void logVerbose(const std::string& line) {
    if (verboseOn) emit(line);
}

std::string escapeControls(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x7f) {
            out += static_cast<char>(c);
            ++i;
            continue;
        }
        const size_t length = c >= 0x80 ? sequenceLength(text, i) : 0;
        if (length == 0) {
            appendEscape(out, "\\x", c, 2);
            ++i;
            continue;
        }
        // U+0080..U+009F are C2 80..C2 9F: terminals act on some of them (CSI is U+009B).
        const unsigned char second = static_cast<unsigned char>(text[i + 1]);
        if (c == 0xc2 && second <= 0x9f) appendEscape(out, "\\u00", second, 2);
        else out.append(text.substr(i, length));
        i += length;
    }
    return out;
}

}  // namespace tnd
