#include "engine/system/Random.h"

#include <cassert>
#include <chrono>
#include <cmath>

namespace tnd {

Random::Random(uint64_t seed) : seed_(seed), engine_(seed) {}

uint64_t Random::seedFromTime() {
    auto now = std::chrono::system_clock::now().time_since_epoch();
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
}

std::optional<uint64_t> Random::parseSeed(std::string_view text) {
    if (text.empty() || text.size() > 20) return std::nullopt;
    uint64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        uint64_t digit = static_cast<uint64_t>(c - '0');
        if (value > (UINT64_MAX - digit) / 10) return std::nullopt;
        value = value * 10 + digit;
    }
    return value;
}

double Random::next() {
    // The top 53 bits make a double in [0, 1) with every value equally likely.
    return static_cast<double>(engine_() >> 11) * 0x1.0p-53;
}

int32_t Random::nextInt(int32_t lo, int32_t hi) {
    assert(lo <= hi && "Random::nextInt: empty range");
    double span = static_cast<double>(hi) - static_cast<double>(lo) + 1.0;
    return static_cast<int32_t>(static_cast<double>(lo) + std::floor(next() * span));
}

void Random::reseed(uint64_t seed) {
    seed_ = seed;
    engine_.seed(seed);
}

}  // namespace tnd
