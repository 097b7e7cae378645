#include "WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace tnd {

namespace {

void put32(std::ofstream& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.put(char((v >> (8 * i)) & 0xff));
}

void put16(std::ofstream& out, uint16_t v) {
    out.put(char(v & 0xff));
    out.put(char(v >> 8));
}

}  // namespace

short WavFile::toPcm(float sample) {
    float clamped = std::clamp(sample, -1.0f, 1.0f);
    return short(std::lround(clamped * 32767.0f));
}

bool WavFile::write(const std::string& path, const std::vector<float>& samples, int rate) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    const uint32_t dataBytes = uint32_t(samples.size() * 2);
    out.write("RIFF", 4);
    put32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, 1);  // mono
    put32(out, uint32_t(rate));
    put32(out, uint32_t(rate * 2));
    put16(out, 2);
    put16(out, 16);
    out.write("data", 4);
    put32(out, dataBytes);
    for (float s : samples) put16(out, uint16_t(toPcm(s)));
    return bool(out.flush());
}

}  // namespace tnd
