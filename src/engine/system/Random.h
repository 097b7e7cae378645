#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <string_view>

namespace tnd {

// The game's one source of random numbers. Seeded from --seed for repeatable
// runs, otherwise from the time. The same seed gives the same sequence on
// every platform (mt19937_64 is fully specified; no library distributions).
class Random {
public:
    explicit Random(uint64_t seed);

    // A seed from the system clock, for runs without --seed.
    static uint64_t seedFromTime();
    // Reads a --seed value: decimal digits only, fitting 64 bits.
    static std::optional<uint64_t> parseSeed(std::string_view text);

    // Uniform in [0, 1).
    double next();
    // Uniform integer in [lo, hi], both included (lo must not exceed hi).
    int32_t nextInt(int32_t lo, int32_t hi);

    uint64_t seed() const { return seed_; }
    void reseed(uint64_t seed);

private:
    uint64_t seed_;
    std::mt19937_64 engine_;
};

}  // namespace tnd
